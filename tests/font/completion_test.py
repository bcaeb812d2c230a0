"""The bash completion of tavik-font, sourced into bash as bash-completion sources it and asked
for the words of partial command lines, against the built program.

Usage: completion_test.py TAVIK_FONT COMPLETION_SCRIPT SHIPPED_MODULES_FOLDER"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
SCRIPT = None
MODULES = []  # the shipped modules' names


def bash_words(line):
    """The words bash hands a completion function for `line`, the cursor at its end: split at
    blanks, with "=" a word of its own (it is one of bash's word breaks)."""
    words = []
    for blank_separated in line.split(" "):
        words.extend(part for part in re.split(r"(=)", blank_separated) if part)
    if line.endswith(" "):
        words.append("")
    return words


class Completion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tavik-completion-")
        cls.home = os.path.join(cls.folder, "home")
        fonts = os.path.join(cls.home, ".config", "tavik", "fonts")
        os.makedirs(fonts)
        with open(os.path.join(fonts, "mine.font"), "w", encoding="utf-8") as font:
            font.write("kinds 7 8\n7 = A1 B C F\n")
        cls.work = os.path.join(cls.folder, "work")
        os.makedirs(os.path.join(cls.work, "sub"))
        for name in ("wiring.ini", "out.png"):
            open(os.path.join(cls.work, name), "w").close()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, True)

    def complete(self, line):
        words = [PROGRAM] + bash_words(line)[1:]
        quoted = " ".join("'" + word.replace("'", "'\\''") + "'" for word in words)
        script = (f"source '{SCRIPT}'\n"
                  f"COMP_WORDS=({quoted}); COMP_CWORD={len(words) - 1}\n"
                  "_tavik_font\n"
                  "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
        environment = {"PATH": os.environ["PATH"], "HOME": self.home}
        ran = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], env=environment,
                             cwd=self.work, capture_output=True, text=True, timeout=30)
        self.assertEqual((ran.returncode, ran.stderr), (0, ""), line)
        return sorted(word for word in ran.stdout.split("\n") if word)

    def test_partial_command_lines(self):
        cases = [
            ("tavik-font ex", ["export"]),
            ("tavik-font font ", ["--help", "add", "check", "show"]),
            ("tavik-font font s", ["show"]),
            ("tavik-font export --k", ["--kind"]),
            ("tavik-font export --kind ", ["15", "16", "17", "18", "7", "8"]),
            ("tavik-font export --kind=1", ["15", "16", "17", "18"]),
            ("tavik-font export --kind=", ["15", "16", "17", "18", "7", "8"]),
            ("tavik-font decode --polarity c", ["ca", "cc"]),
            ("tavik-font export --format ", ["arduino", "bin", "c", "hex", "json", "python"]),
            ("tavik-font sheet --set ", ["ascii", "digits", "hex", "letters"]),
            ("tavik-font text --align ", ["left", "right"]),
            ("tavik-font text --layout s", ["segments"]),
            ("tavik-font export --preset seg8", ["seg8-a-bit0", "seg8-no-decode"]),
            ("tavik-font remap --to-preset seg1", ["seg15-backpack", "seg17-in-order"]),
            # Fonts by name, the user's and the shipped ones, and font files.
            ("tavik-font export --font ", ["full", "mine", "out.png", "sub", "wiring.ini"]),
            ("tavik-font font show --font m", ["mine"]),
            ("tavik-font export --settings w", ["wiring.ini"]),
            ("tavik-font sheet --output=o", ["out.png"]),
            ("tavik-font font check ", ["out.png", "sub", "wiring.ini"]),
            # An option given already is not offered again.
            ("tavik-font sheet --strict --s", ["--set", "--settings"]),
            ("tavik-font presets ", ["--help"]),
            # After "--" everything is an operand; text has no proposals for its own.
            ("tavik-font text -- --", []),
            ("tavik-font nosuch ", []),
            ("tavik-font export --chars ", []),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(self.complete(line), sorted(expected))
        # The options left after those given, whatever options walk gains.
        left = self.complete("tavik-font walk --sketch --output wiring.ini --polarity=ca --")
        self.assertLessEqual({"--help", "--kind", "--preset", "--settings"}, set(left))
        self.assertFalse({"--sketch", "--output", "--polarity"} & set(left))
        # Modules by name where --module looks, and module files.
        modules = self.complete("tavik-font text --module ")
        self.assertIn("wiring.ini", modules)
        self.assertLessEqual(set(MODULES), set(modules))

    def test_every_command_and_option_the_help_names_is_offered(self):
        """The help texts are written by hand; what they list, the completion must offer."""
        shown = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True).stdout
        commands = re.findall(r"^  ([a-z]+) ", shown.split("Commands:")[1], re.M)
        self.assertIn("export", commands)
        self.assertEqual(self.complete("tavik-font "),
                         sorted(commands + ["--help", "--version"]))
        verbs = [(command,) for command in commands if command != "font"]
        verbs += [("font", verb) for verb in self.complete("tavik-font font ") if verb != "--help"]
        listed = {}
        for command in verbs:
            help_text = subprocess.run([PROGRAM, *command, "--help"], capture_output=True,
                                       text=True).stdout
            listed[command] = set(re.findall(r"^  (--[a-z-]+)", help_text, re.M))
            offered = set(self.complete("tavik-font " + " ".join(command) + " --"))
            with self.subTest(command=command):
                self.assertEqual(listed[command] - offered, set())
        self.assertLessEqual({"--set", "--format", "--kind", "--font"}, listed[("export",)])


if __name__ == "__main__":
    PROGRAM, SCRIPT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    MODULES = [name[:-4] for name in os.listdir(sys.argv[3]) if name.endswith(".ini")]
    unittest.main(argv=sys.argv[:1])
