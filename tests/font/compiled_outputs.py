"""The tables tavik-font writes, compiled and loaded as they stand by the real tools: C as C99
and C++17 with every warning an error, included twice in each of two units that are linked
into one program; Arduino with AVR's gcc for an ATmega328P, the values read back from the
object; Python imported; JSON loaded. Every value is compared with the hex format's.
Usage: compiled_outputs.py TAVIK_FONT"""

import importlib.util
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None

# Each kind once, with sets and polarities spread over them: 8, 16 and 32-bit words.
CASES = [
    (["--preset", "seg7-a-bit0"], "digits", "cc"),
    (["--preset", "seg8-no-decode"], "hex", "ca"),
    (["--preset", "seg15-backpack"], "letters", "cc"),
    (["--preset", "seg17-in-order", "--kind", "16"], "ascii", "ca"),
    (["--preset", "seg17-in-order"], "hex", "cc"),
    (["--kind", "18"], "ascii", "ca"),
]
STRICT_C = ["-Wall", "-Wextra", "-Werror", "-pedantic"]

# Includes the table twice (the guard must hold) and reads every value through a function.
UNIT = """#include "table.h"
#include "table.h"
unsigned long {unit}_value(int i) {{ return (unsigned long)(NAME[i]); }}
int {unit}_count(void) {{ return (int)(sizeof NAME / sizeof NAME[0]); }}
"""
MAIN = """#include <stdio.h>
#include "table.h"
unsigned long one_value(int i);
unsigned long two_value(int i);
int one_count(void);
int main(void) {
  int i;
  for (i = 0; i < one_count(); ++i) {
    if (one_value(i) != two_value(i)) return 1;
    printf("%lu\\n", one_value(i));
  }
  return 0;
}
"""
AVR_UNIT = """#include "table.h"
#include "table.h"
const void* table_address(void) { return NAME; }
"""


def run(*command, cwd=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


class CompiledOutputs(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavik-outputs-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def export(self, wiring, chars_set, polarity, form, name="NAME"):
        arguments = [PROGRAM, "export", *wiring, "--set", chars_set, "--polarity", polarity,
                     "--format", form]
        if form not in ("hex", "json", "bin"):
            arguments += ["--name", name]
        done = subprocess.run(arguments, capture_output=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.decode()

    def expected(self, *case):
        return [int(line.split(" ")[0], 16) for line in self.export(*case, "hex").splitlines()]

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "w") as file:
            file.write(text)

    def test_c_compiles_and_links_as_c99_and_cpp17(self):
        for case in CASES:
            with self.subTest(case=case):
                name = "table_" + case[1]
                self.write("table.h", self.export(*case, "c", name))
                for unit in ("one", "two"):
                    self.write(unit + ".c", UNIT.format(unit=unit).replace("NAME", name))
                self.write("main.c", MAIN)
                for compiler, standard in (("gcc", ["-std=c99"]),
                                           ("g++", ["-std=c++17", "-x", "c++"])):
                    run(compiler, *standard, *STRICT_C, "-o", "program", "one.c", "two.c",
                        "main.c", cwd=self.folder)
                    values = [int(v) for v in
                              run(os.path.join(self.folder, "program")).splitlines()]
                    self.assertEqual(values, self.expected(*case))

    def test_arduino_builds_for_an_atmega328p_with_the_words_in_flash(self):
        for case in CASES:
            with self.subTest(case=case):
                self.write("table.h", self.export(*case, "arduino", "digits_table"))
                self.write("unit.c", AVR_UNIT.replace("NAME", "digits_table"))
                # A sketch is C++; a plain AVR project may be C.
                for compiler, standard in (("avr-gcc", ["-std=c99"]),
                                           ("avr-g++", ["-std=gnu++11", "-x", "c++"])):
                    run(compiler, "-mmcu=atmega328p", "-Os", *standard, *STRICT_C, "-c",
                        "unit.c", "-o", "unit.o", cwd=self.folder)
                    run("avr-objcopy", "-O", "binary", "-j", ".progmem.data", "unit.o",
                        "flash.bin", cwd=self.folder)
                    with open(os.path.join(self.folder, "flash.bin"), "rb") as flash:
                        data = flash.read()
                    expected = self.expected(*case)
                    width = len(data) // len(expected)
                    self.assertIn(width, (1, 2, 4))
                    values = struct.unpack("<" + {1: "B", 2: "H", 4: "I"}[width] * len(expected),
                                           data)
                    self.assertEqual(list(values), expected)

    def test_python_imports_and_json_loads(self):
        for case in CASES:
            with self.subTest(case=case):
                self.write("table.py", self.export(*case, "python", "codes"))
                spec = importlib.util.spec_from_file_location(
                    "table", os.path.join(self.folder, "table.py"))
                module = importlib.util.module_from_spec(spec)
                spec.loader.exec_module(module)
                self.assertEqual(module.codes, self.expected(*case))
                loaded = json.loads(self.export(*case, "json"))
                self.assertEqual(list(loaded["codes"].values()), self.expected(*case))

    def test_frames_of_text_compile_as_two_dimensional_tables(self):
        for form, compilers in (("c", (("gcc", "-std=c99"), ("g++", "-std=c++17"))),
                                ("arduino", (("avr-gcc", "-std=c99"),))):
            done = subprocess.run([PROGRAM, "text", "--kind", "18", "--digits", "4", "--scroll",
                                   "--format", form, "--name", "frames", "HELLO"],
                                  capture_output=True, text=True, timeout=30)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.write("table.h", done.stdout)
            self.write("unit.c", "#include \"table.h\"\n#include \"table.h\"\n"
                                 "const void* frames_address(void) { return frames[1]; }\n")
            for compiler, standard in compilers:
                target = ["-mmcu=atmega328p"] if compiler.startswith("avr") else []
                language = ["-x", "c++"] if compiler == "g++" else []
                run(compiler, *target, standard, *language, *STRICT_C, "-c", "unit.c", "-o",
                    "unit.o", cwd=self.folder)

    def test_text_in_both_layouts_compiles_and_loads_with_the_words_of_hex(self):
        # One frame is a list, a scroll a list of frames; digits or the driver chip's table.
        for extra in ([], ["--scroll"], ["--layout", "segments"],
                      ["--layout", "segments", "--scroll"]):
            with self.subTest(extra=extra):
                def text(form):
                    done = subprocess.run([PROGRAM, "text", "--preset", "seg8-a-bit0",
                                           "--digits", "4", *extra, "--format", form, "12.34"],
                                          capture_output=True, text=True, timeout=30)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    return done.stdout
                frames = [[int(word, 16) for word in line.split()]
                          for line in text("hex").splitlines()]
                expected = frames if "--scroll" in extra else frames[0]
                self.write("text.py", text("python"))
                spec = importlib.util.spec_from_file_location(
                    "text", os.path.join(self.folder, "text.py"))
                module = importlib.util.module_from_spec(spec)
                spec.loader.exec_module(module)
                self.assertEqual(module.seg_text, expected)
                self.assertEqual(json.loads(text("json")), expected)
                self.write("table.h", text("c"))
                self.write("unit.c", "#include \"table.h\"\n#include \"table.h\"\n"
                                     "const void* text_address(void) { return seg_text; }\n")
                run("gcc", "-std=c99", *STRICT_C, "-c", "unit.c", "-o", "unit.o",
                    cwd=self.folder)

    def test_module_images_compile_and_load_with_the_bytes_of_hex(self):
        # Positions of one byte, of two bytes low byte first, and of two bytes high byte first.
        for module, byte_order in (("tm1637-4", "little"), ("ht16k33-14seg", "little"),
                                   ("hc595-4digit-ca", "big")):
            with self.subTest(module=module):
                def text(form, *extra):
                    done = subprocess.run([PROGRAM, "text", "--module", module, *extra,
                                           "--format", form, "8.1"],
                                          capture_output=True, timeout=30)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    return done.stdout
                # The bytes the ADDRESS: WORD lines give, 0 where no position lies.
                lines = [line.split(": ") for line in text("hex").decode().splitlines()]
                first = int(lines[0][0], 16)
                expected = []
                for address, word in lines:
                    size = (len(word) - 2) // 2
                    at = int(address, 16) - first
                    expected += [0] * (at + size - len(expected))
                    expected[at:at + size] = int(word, 16).to_bytes(size, byte_order)
                self.assertEqual(list(text("bin")), expected)
                self.assertEqual(json.loads(text("json")), expected)
                self.write("image.py", text("python").decode())
                spec = importlib.util.spec_from_file_location(
                    "image", os.path.join(self.folder, "image.py"))
                image = importlib.util.module_from_spec(spec)
                spec.loader.exec_module(image)
                self.assertEqual(image.seg_text, expected)
                self.write("table.h", text("c", "--name", "NAME").decode())
                for unit in ("one", "two"):
                    self.write(unit + ".c", UNIT.format(unit=unit))
                self.write("main.c", MAIN)
                run("gcc", "-std=c99", *STRICT_C, "-o", "program", "one.c", "two.c", "main.c",
                    cwd=self.folder)
                values = run(os.path.join(self.folder, "program")).split()
                self.assertEqual([int(v) for v in values], expected)
                # Frames: an array [frames][bytes] that AVR's gcc takes too.
                self.write("table.h", text("arduino", "--scroll", "--name", "frames").decode())
                self.write("unit.c", "#include \"table.h\"\n#include \"table.h\"\n"
                                     "const void* frames_address(void) { return frames[1]; }\n")
                run("avr-gcc", "-mmcu=atmega328p", "-std=c99", *STRICT_C, "-c", "unit.c", "-o",
                    "unit.o", cwd=self.folder)

    def test_the_walk_sketch_compiles(self):
        done = subprocess.run([PROGRAM, "walk", "--sketch", "--kind", "18"], capture_output=True,
                              text=True, timeout=30)
        self.write("table.h", done.stdout)
        self.write("one.c", UNIT.format(unit="one").replace("NAME", "walk_words"))
        self.write("two.c", UNIT.format(unit="two").replace("NAME", "walk_words"))
        self.write("main.c", MAIN)
        run("gcc", "-std=c99", *STRICT_C, "-o", "program", "one.c", "two.c", "main.c",
            cwd=self.folder)
        self.assertEqual(run(os.path.join(self.folder, "program")).split(),
                         [str(1 << bit) for bit in range(24)])


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
