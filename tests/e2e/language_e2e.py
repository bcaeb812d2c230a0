"""Speaking the user's language: the shipped translations as the built and the installed program
find them, damaged and incomplete translation files, and the mirrored window of a right-to-left
language."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from tavik_session import (MENU_AND_CLIENT_WIDTH, Tavik, build_folder, cache_value, run,
                           type_into, wait_until, window_geometry)

EXECUTABLE = None
RED = (255, 0, 0)
WHITE = (255, 255, 255)

# Client positions, designed left to right; a right-to-left language mirrors them.
CODE_RESULT = (392, 265, 100)  # left, top, width of the code word label
IMAGE = (16, 16, 200)  # left, top, width of the picture
SEGMENT_B = (165, 90)  # a point of segment B in the picture
SEGMENT_F = (55, 90)  # a point of segment F, on the other side


def visible_windows(pid):
    result = run("xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", ".",
                 check=False)
    return [int(w) for w in result.stdout.split()]


def mirrored_left(left, width):
    return MENU_AND_CLIENT_WIDTH - left - width


class Session(Tavik):
    """A run in a given language; the window's arrangement follows its direction."""

    def __init__(self, executable, lang, right_to_left=False):
        super().__init__(executable, env={"LANG": lang})
        self.right_to_left = right_to_left

    def left(self, left, width):
        return mirrored_left(left, width) if self.right_to_left else left

    def image_left(self):
        return self.left(IMAGE[0], IMAGE[2])

    def code_pixels_present(self):
        try:
            x, y = self.client_origin()
            return self.pixel(x + self.image_left() + 2, y + IMAGE[1] + 2) == (128, 128, 128)
        except Exception:
            return False

    def picture_pixel(self, px, py):
        x, y = self.client_origin()
        return self.pixel(x + self.image_left() + px, y + IMAGE[1] + py)

    def click_picture(self, px, py, button=1):
        self.click_client(self.image_left() + px, IMAGE[1] + py, button)

    def message_box_title(self):
        """Clicks the code word and returns the title of the box that confirms the copy, after
        closing it."""
        left, top, width = CODE_RESULT
        self.click_client(self.left(left, width) + width // 2, top + 8)
        boxes = wait_until(lambda: [w for w in visible_windows(self.process.pid)
                                    if w != self.window])
        if not boxes:
            raise AssertionError("no confirmation box after copying")
        title = run("xdotool", "getwindowname", str(boxes[0])).stdout.strip()
        type_into(boxes[0], "Return")
        wait_until(lambda: visible_windows(self.process.pid) == [self.window])
        return title

    def open_dialog_title(self):
        """Chooses File > Load and returns the title of the dialog, after cancelling it. The
        File menu is the first of the menu bar, at its right end when mirrored."""
        x, y = self.menu_bar_origin()
        menu_x = x + (MENU_AND_CLIENT_WIDTH - 15 if self.right_to_left else 15)
        run("xdotool", "mousemove", str(menu_x), str(y + 10), "click", "1")
        time.sleep(0.3)
        run("xdotool", "key", "--delay", "30", "Down", "Return")
        dialogs = wait_until(lambda: [w for w in visible_windows(self.process.pid)
                                      if w != self.window])
        if not dialogs:
            raise AssertionError("File > Load opened no dialog")
        title = run("xdotool", "getwindowname", str(dialogs[0])).stdout.strip()
        run("xdotool", "windowactivate", "--sync", str(dialogs[0]), check=False)
        run("xdotool", "key", "Escape")
        wait_until(lambda: visible_windows(self.process.pid) == [self.window])
        return title


def private_copy(test, files):
    """A copy of the executable in a folder of its own, with `files` (relative path: bytes)
    laid out beside it, so that its translation search finds those and nothing else."""
    folder = tempfile.mkdtemp(prefix="tavik-language-")
    test.addCleanup(shutil.rmtree, folder, True)
    copy = os.path.join(folder, "tavik")
    shutil.copy(EXECUTABLE, copy)
    for relative, content in files.items():
        path = os.path.join(folder, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
    return copy


def shipped(language, domain="tavik"):
    path = os.path.join(os.path.dirname(EXECUTABLE), "locale", language, "LC_MESSAGES",
                        domain + ".mo")
    with open(path, "rb") as f:
        return f.read()


def shipped_source(language, domain="tavik"):
    """The shipped translation's source, found from the build tree's record of the sources."""
    source = build_folder_setting("CMAKE_HOME_DIRECTORY")
    with open(os.path.join(source, "po", f"{domain}.{language}.po"), "rb") as f:
        return f.read()


def build_folder_setting(name):
    return cache_value(build_folder(EXECUTABLE), name)


class ShippedTranslations(unittest.TestCase):
    def test_each_language_reaches_the_catalogue_and_the_class_librarys_texts(self):
        cases = [
            ("de_DE.UTF-8", False, "Information", "Vorhandene Datei öffnen"),
            ("fr_FR.UTF-8", False, "Information", "Ouvrir un fichier existant"),
            ("ar_EG.UTF-8", True, "معلومات", "فتح ملف موجود"),
            ("C.UTF-8", False, "Infomation", "Open existing file"),
        ]
        for lang, right_to_left, box_title, dialog_title in cases:
            with self.subTest(lang=lang):
                with Session(EXECUTABLE, lang, right_to_left) as app:
                    # The product name in the window's title is the same in every language.
                    self.assertEqual(run("xdotool", "getwindowname",
                                         str(app.window)).stdout.strip(), "Tavik")
                    self.assertEqual(app.message_box_title(), box_title)
                    self.assertEqual(app.open_dialog_title(), dialog_title)
                    self.assertEqual(app.stderr().count("translation"), 0, app.stderr())

    def test_the_installed_program_finds_its_translations(self):
        build = build_folder(EXECUTABLE)
        if build is None:
            self.skipTest("the program was not started from a build folder")
        prefix = tempfile.mkdtemp(prefix="tavik-prefix-")
        self.addCleanup(shutil.rmtree, prefix, True)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       capture_output=True)
        installed = os.path.join(prefix, "bin", "tavik")
        self.assertTrue(os.path.isfile(os.path.join(
            prefix, "share", "locale", "de", "LC_MESSAGES", "tavik.mo")))
        with Session(installed, "de_DE.UTF-8") as app:
            self.assertEqual(app.message_box_title(), "Information")
            self.assertEqual(app.open_dialog_title(), "Vorhandene Datei öffnen")


class RightToLeft(unittest.TestCase):
    def test_the_mirrored_window_shows_the_picture_unmirrored_and_clicks_hit_their_segment(self):
        with Session(EXECUTABLE, "ar_EG.UTF-8", right_to_left=True) as app:
            _, _, width, _ = window_geometry(app.window)
            self.assertEqual(width, MENU_AND_CLIENT_WIDTH)
            self.assertEqual(app.picture_pixel(*SEGMENT_B), WHITE)
            app.click_picture(*SEGMENT_B)
            self.assertTrue(wait_until(lambda: app.picture_pixel(*SEGMENT_B) == RED, 2))
            self.assertEqual(app.picture_pixel(*SEGMENT_F), WHITE)
            # Where the picture would sit unmirrored there is the settings side's plain ground.
            x, y = app.client_origin()
            self.assertNotEqual(app.pixel(x + IMAGE[0] + SEGMENT_B[0], y + IMAGE[1] + SEGMENT_B[1]),
                                RED)
            self.assertEqual(app.message_box_title(), "معلومات")
            self.assertEqual(run("xclip", "-o", "-selection", "clipboard").stdout, "0x40")

    def test_a_language_without_a_character_set_is_not_mirrored(self):
        # "ar_EG" alone gives no language code: left to right, yet the facility still finds the
        # Arabic translation through the whole value of LANG.
        with Session(EXECUTABLE, "ar_EG") as app:
            self.assertEqual(app.picture_pixel(*SEGMENT_B), WHITE)
            app.click_picture(*SEGMENT_B)
            self.assertTrue(wait_until(lambda: app.picture_pixel(*SEGMENT_B) == RED, 2))
            self.assertEqual(app.message_box_title(), "معلومات")


class DamagedTranslations(unittest.TestCase):
    def test_damaged_compiled_files_leave_english_and_the_program_starts(self):
        good = shipped("de")
        # What cannot be read at all is named in one line on stderr; a file cut off behind its
        # tables still gives what it holds, and loses the rest without a word.
        cases = {
            "cut off behind its tables": (good[:len(good) // 3], 0),
            "only a header": (good[:28], 1),
            "tables outside the file": (good[:12] + b"\xf0\xff\xff\x7f" + good[16:], 1),
            "no translation at all": (b"\x00" * 5000, 1),
        }
        for what, (content, stderr_lines) in cases.items():
            with self.subTest(what=what):
                copy = private_copy(self, {"locale/de/LC_MESSAGES/tavik.mo": content,
                                     "locale/de/LC_MESSAGES/lclstrconsts.mo":
                                         shipped("de", "lclstrconsts")})
                with Session(copy, "de_DE.UTF-8") as app:
                    self.assertEqual(app.message_box_title(), "Infomation")
                    # Its own file is whole: the class library's texts are German.
                    self.assertEqual(app.open_dialog_title(), "Vorhandene Datei öffnen")
                    lines = app.stderr().strip().splitlines()
                    said = [line for line in lines if "tavik.mo" in line]
                    self.assertEqual(len(said), stderr_lines, app.stderr())

    def test_fuzzy_and_missing_entries_stay_english(self):
        source = shipped_source("de").decode("utf-8")
        marked = source.replace("#: globalstr.strinfomation\n",
                                "#: globalstr.strinfomation\n#, fuzzy\n")
        self.assertNotEqual(marked, source)
        lines = shipped_source("de", "lclstrconsts").decode("utf-8").split("\n")
        start = lines.index("#: lclstrconsts.rsopenfiletitle")
        without_open_title = "\n".join(lines[:start] + lines[start + 3:])
        self.assertNotIn("existing", without_open_title)
        copy = private_copy(self, {"languages/tavik.de.po": marked.encode("utf-8"),
                             "languages/lclstrconsts.de.po": without_open_title.encode("utf-8")})
        with Session(copy, "de_DE.UTF-8") as app:
            self.assertEqual(app.message_box_title(), "Infomation")
            self.assertEqual(app.open_dialog_title(), "Open existing file")
            self.assertEqual(app.stderr().count("translation"), 0, app.stderr())
