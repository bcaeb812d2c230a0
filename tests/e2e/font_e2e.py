"""tavik-font as a user has it: installed from the Release build (scripts/test-install.sh), run
from another folder with its presets, and a walk whose settings file the real window loads with
File > Load, showing no red label and the code word of a clicked segment."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import settings_e2e
from tavik_session import Tavik, from_test_install, run, wait_until

EXECUTABLE = None

# The label rows of the pin edits in the client area: left, top, width, height.
PIN_LABEL_ROWS = [(392, 80, 252, 16), (392, 129, 252, 17), (392, 177, 252, 17)]
SEGMENT_B = (165, 90)

# The worked example: an 8-segment display wired A1=0 F=1 B=2 G1=3 C=4 DP1=5 D1=6 E=7; the walk
# is answered bit by bit with the segment that lit.
EXAMPLE_ANSWERS = "A1\nF\nB\nG1\nC\nDP1\nD1\nE\n"
EXAMPLE_ARDUINO = """static const uint8_t seg_hex[16] PROGMEM = {
  0xD7, 0x14, 0xCD, 0x5D,  // 0 1 2 3
  0x1E, 0x5B, 0xDB, 0x15,  // 4 5 6 7
  0xDF, 0x5F, 0x9F, 0xDA,  // 8 9 A b
  0xC3, 0xDC, 0xCB, 0x8B,  // C d E F
};
"""

DEFAULT_PINS = [("A1", 7), ("A2", 16), ("B", 6), ("C", 5), ("D1", 4), ("D2", 15), ("E", 3),
                ("F", 2), ("G1", 1), ("G2", 10), ("H", 14), ("J", 13), ("K", 12), ("L", 11),
                ("M", 9), ("N", 8), ("DP1", 0), ("DP2", 17)]
# The pins of the README's `mine.ini`.
EXAMPLE_SETTINGS = ("[Params]\nEdit_A1_Text=0\nEdit_F_Text=1\nEdit_B_Text=2\nEdit_G1_Text=3\n"
                    "Edit_C_Text=4\nEdit_DP1_Text=5\nEdit_D1_Text=6\nEdit_E_Text=7\n")


README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def readme_examples(section):
    """The commands shown in a section of the README ("$ " and the command, indented) and the
    output shown under each, in the order they stand."""
    with open(README, encoding="utf-8") as readme:
        text = readme.read()
    found = re.search(r"\n#+ " + re.escape(section) + r"\n", text)
    if found is None:
        raise AssertionError(f"the README has no section {section!r}")
    body = text[found.end():].split("\n#", 1)[0]
    examples, current = [], None
    for line in body.splitlines():
        if line.startswith("    $ "):
            current = [line[len("    $ "):], ""]
            examples.append(current)
        elif current is not None and (line.startswith("    ") or not line):
            # A blank line inside an indented block belongs to what it shows.
            current[1] += line[len("    "):] + "\n"
        else:
            current = None
    return [(command, shown.rstrip("\n") + "\n" if shown else "") for command, shown in examples]


def shows_red_text(colours):
    return any(r >= 250 and g <= 10 and b <= 10 for r, g, b in colours)


class InstalledCompanion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = from_test_install("TAVIK_TEST_INSTALL_PREFIX")
        cls.home = tempfile.mkdtemp(prefix="tavik-font-home-")
        cls.env = dict(os.environ, HOME=cls.home,
                       PATH=os.path.join(cls.prefix, "bin") + os.pathsep + os.environ["PATH"])
        cls.env.pop("XDG_CONFIG_HOME", None)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.home, True)

    def font(self, *args, stdin=""):
        """The installed program, found on PATH and run in the home folder."""
        return subprocess.run(["tavik-font", *args], input=stdin, env=self.env, cwd=self.home,
                              capture_output=True, text=True, timeout=30)

    def test_it_links_no_toolkit_and_documents_itself(self):
        program = os.path.join(self.prefix, "bin", "tavik-font")
        libraries = run("ldd", program).stdout
        self.assertNotIn("libgtk", libraries)
        self.assertNotIn("libgdk", libraries)
        for command in ("export", "decode", "encode", "remap", "text", "sheet", "walk", "presets",
                        "infer", "import", "modules"):
            shown = self.font(command, "--help")
            self.assertEqual(shown.returncode, 0)
            self.assertTrue(shown.stdout.startswith("Usage: tavik-font " + command))

    def test_the_shipped_full_font_is_found_by_name(self):
        folder = os.path.join(self.prefix, "share", "tavik", "fonts")
        shown = self.font("font", "show", "--font", "full")
        self.assertEqual(shown.returncode, 0, shown.stderr)
        with open(os.path.join(folder, "full.font"), encoding="utf-8") as font:
            shipped = [line for line in font.read().splitlines() if " =" in line]
        # Every line of the shipped file is a line of the font shown, as it stands.
        self.assertEqual([line for line in shipped if line not in shown.stdout.splitlines()], [])
        # A word in lower case shows every letter on seven segments with it.
        text = self.font("text", "--font", "full", "--preset", "seg7-a-bit0", "--digits", "4",
                         "--format", "hex", "wxyz")
        self.assertEqual((text.returncode, text.stderr), (0, ""))
        self.assertNotIn("0x00", text.stdout)

    def test_presets_are_found_from_another_folder_and_give_the_worked_examples(self):
        listed = self.font("presets")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        presets = {line.split("\t")[0]: line.split("\t")[1]
                   for line in listed.stdout.splitlines()}
        folder = os.path.join(self.prefix, "share", "tavik", "presets")
        self.assertEqual(presets["seg8-a-bit0"], os.path.join(folder, "seg8-a-bit0.ini"))
        self.assertEqual(len(presets), 5)
        modules = {line.split("\t")[0]: line.split("\t")[1]
                   for line in self.font("modules").stdout.splitlines()}
        self.assertEqual(modules["tm1637-4"],
                         os.path.join(self.prefix, "share", "tavik", "modules", "tm1637-4.ini"))
        self.assertEqual(len(modules), 8)

        digits = self.font("export", "--preset", "seg8-a-bit0", "--set", "digits", "--format",
                           "python")
        self.assertEqual(digits.stdout.splitlines()[2], "    0x3F, 0x06, 0x5B, 0x4F,  # 0 1 2 3")

        example = os.path.join(self.home, "example.ini")
        walked = self.font("walk", "--output", example, stdin=EXAMPLE_ANSWERS)
        self.assertEqual(walked.returncode, 0, walked.stderr)
        exported = self.font("export", "--settings", example, "--set", "hex", "--format",
                             "arduino")
        self.assertEqual((exported.returncode, exported.stderr), (0, ""))
        self.assertIn(EXAMPLE_ARDUINO, exported.stdout)
        remapped = self.font("remap", "--from-preset", "seg8-a-bit0", "--to", example,
                             "0x3F", "0x06", "0x5B")
        self.assertEqual(remapped.stdout, "0xD7\n0x14\n0xCD\n")

        # Without --settings, Tavik's own config.ini: its 7 segments with the default pins are
        # refused, naming the segment, and nothing reaches standard output.
        config = os.path.join(self.home, ".config", "tavik", "config.ini")
        os.makedirs(os.path.dirname(config), exist_ok=True)
        with open(config, "w") as settings:
            # As the window saves it: every pin, the default ones here.
            settings.write("[Params]\nRadioButton_Seg7_Checked=1\n" + "".join(
                f"Edit_{segment}_Text={pin}\n" for segment, pin in DEFAULT_PINS))
        self.addCleanup(os.remove, config)
        refused = self.font("export")
        self.assertEqual((refused.returncode, refused.stdout), (2, ""))
        self.assertEqual(refused.stderr,
                         f'tavik-font: "{config}": segment A1: pin 7 is beyond bit 6 on 7 '
                         "segments\n")

    def test_the_readmes_examples_run_as_written(self):
        # Each command as a user pastes it into a shell, in a folder of its own that holds the
        # README's mine.ini, so that a file one example writes is there for the next.
        folder = tempfile.mkdtemp(prefix="tavik-font-readme-")
        self.addCleanup(shutil.rmtree, folder, True)
        with open(os.path.join(folder, "mine.ini"), "w") as settings:
            settings.write(EXAMPLE_SETTINGS)
        for section, count in (("tavik-font: the whole character table under your wiring", 2),
                               ("Several digits: numbers, clocks, scrolling text and driver chips",
                                7),
                               ("Modules: driver chips and boards by name", 4),
                               ("Your own characters: font files and a picture of the table", 5),
                               ("Starting from a table you already have", 5)):
            examples = readme_examples(section)
            self.assertEqual(len(examples), count)
            for command, shown in examples:
                with self.subTest(command=command):
                    ran = subprocess.run(["sh", "-c", command], env=self.env, cwd=folder,
                                         capture_output=True, text=True, timeout=30)
                    self.assertEqual((ran.returncode, ran.stdout, ran.stderr), (0, shown, ""))
        # The sheet the last example drew is a whole PNG file.
        with open(os.path.join(folder, "hex.png"), "rb") as sheet:
            self.assertEqual(sheet.read(8), b"\x89PNG\r\n\x1a\n")

    def walk_and_load(self, answers):
        """Walks with `answers`, loads the file in the window and returns the window."""
        walked_file = os.path.join(self.home, "walked.ini")
        self.font("walk", "--output", walked_file, stdin=answers)
        app = Tavik(EXECUTABLE).start()
        # The window starts on its defaults; the loaded wiring replaces them.
        settings_e2e.SaveAndLoad.load(self, app, walked_file)
        return app

    def pin_labels_show_red(self, app):
        return any(shows_red_text(app.region_colours(*row)) for row in PIN_LABEL_ROWS)

    def test_a_walked_wiring_loads_in_the_window_without_red_labels(self):
        app = self.walk_and_load(EXAMPLE_ANSWERS)
        wait_until(lambda: False, timeout=0.3)  # a tick or two after the load
        self.assertFalse(self.pin_labels_show_red(app))
        app.click_picture(*SEGMENT_B)
        self.assertTrue(wait_until(lambda: app.copy_code() == "0x04", 3))  # B at bit 2
        app.stop()

    def test_a_walk_that_missed_a_segment_shows_its_label_red(self):
        # No bit lit E: the walk says so, and the window's red label confirms it.
        answers = EXAMPLE_ANSWERS.replace("\nE\n", "\n\n")
        walked = self.font("walk", "--output", os.path.join(self.home, "missed.ini"),
                           stdin=answers)
        self.assertEqual(walked.returncode, 1)
        self.assertIn("segment E: no pin", walked.stderr)
        app = self.walk_and_load(answers)
        self.assertTrue(wait_until(lambda: self.pin_labels_show_red(app), 3))
        app.stop()
