"""The working window as a screen reader meets it: the built program under Xvfb and openbox with
its accessibility bridge, read over AT-SPI by a separate reader on a session bus of the test's
own."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from atspi_read import HERE, PrivateBus
from tavik_session import Tavik, find_windows, run, wait_until

EXECUTABLE = None
_bus = None

SEGMENTS = ["A1", "A2", "B", "C", "D1", "D2", "E", "F", "G1", "G2", "H", "J", "K", "L", "M", "N",
            "DP1", "DP2"]
SEGMENT_B = (165, 90)  # a point of segment B in the picture


def setUpModule():
    global _bus
    _bus = PrivateBus().__enter__()


def tearDownModule():
    _bus.__exit__()


def start(executable=None, env=None, cwd=None):
    return Tavik(executable or EXECUTABLE, env={**_bus.program_env(), **(env or {})},
                 cwd=cwd).start()


def working_window(reading):
    frames = [frame for frame in reading.frames() if frame.name == "Tavik"]
    return frames[0] if len(frames) == 1 else None


def code_word_labels(window):
    return [label for label in window.descendants("label")
            if label.text is not None and label.text.startswith("0x")]


def source_folder():
    """The source folder, from the build folder's cache, which lies above the executable."""
    folder = os.path.dirname(EXECUTABLE)
    while folder != os.path.dirname(folder):
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.isfile(cache):
            with open(cache) as lines:
                for line in lines:
                    if line.startswith("CMAKE_HOME_DIRECTORY:"):
                        return line.split("=", 1)[1].strip()
        folder = os.path.dirname(folder)
    return None


def german_copy(test, translations):
    """A copy of the program beside a German translation in which each msgid of `translations`,
    shipped as the first text of its pair, gets the second; skips when the sources are not at
    hand."""
    source = source_folder()
    if source is None:
        test.skipTest("the program was not started from a build folder")
    with open(os.path.join(source, "po", "tavik.de.po"), encoding="utf-8") as po:
        translation = po.read()
    for original, (shipped, text) in translations.items():
        entry = f'msgid "{original}"\nmsgstr "{shipped}"\n'
        test.assertIn(entry, translation, original)
        translation = translation.replace(entry, f'msgid "{original}"\nmsgstr "{text}"\n')
    folder = tempfile.mkdtemp(prefix="tavik-accessible-")
    test.addCleanup(shutil.rmtree, folder, True)
    copy = os.path.join(folder, "tavik")
    shutil.copy(EXECUTABLE, copy)
    os.makedirs(os.path.join(folder, "languages"))
    with open(os.path.join(folder, "languages", "tavik.de.po"), "w", encoding="utf-8") as po:
        po.write(translation)
    return copy


class PinEdits(unittest.TestCase):
    def assert_each_edit_is_labelled_by_its_segment(self, window, names):
        """`names` maps each segment to the caption its label shows."""
        edits = window.descendants("text")
        self.assertEqual(sorted(edit.name for edit in edits), sorted(names.values()))
        for edit in edits:
            with self.subTest(edit=edit.name):
                labels = edit.related("labelled-by")
                self.assertEqual(len(labels), 1, labels)
                label = labels[0]
                self.assertEqual(label.role, "label")
                # The name is the label's own caption, in the language shown.
                self.assertEqual(label.text, edit.name)
                self.assertEqual(label.related("label-for"), [edit])
        # Each label names its own edit: the pin under it is the segment's default pin.
        default_pins = {"A1": "7", "B": "6", "C": "5", "D1": "4", "E": "3", "F": "2", "G1": "1",
                        "DP1": "0"}
        by_name = {edit.name: edit for edit in edits}
        for segment, pin in default_pins.items():
            self.assertEqual(by_name[names[segment]].text, pin, segment)

    def test_every_pin_edit_is_named_and_labelled_by_its_segment_label(self):
        app = start()
        window = _bus.read_until(app.process.pid, working_window)
        self.assert_each_edit_is_labelled_by_its_segment(window, {s: s for s in SEGMENTS})
        # Edits of segments the 8-segment display lacks are there, but not enabled.
        disabled = {edit.name for edit in window.descendants("text")
                    if "enabled" not in edit.states}
        self.assertEqual(disabled, set(SEGMENTS) - {"A1", "B", "C", "D1", "E", "F", "G1", "DP1"})

    def test_edit_names_follow_the_captions_of_the_language(self):
        # A translation that renames every segment: "A1" becomes "a1-de" and so on.
        names = {segment: segment.lower() + "-de" for segment in SEGMENTS}
        copy = german_copy(self, {segment: (segment, name) for segment, name in names.items()})

        app = start(copy, env={"LANG": "de_DE.UTF-8"})
        window = _bus.read_until(app.process.pid, working_window)
        self.assert_each_edit_is_labelled_by_its_segment(window, names)
        self.assertEqual([box.name for box in window.descendants("check box")], ["Alle zeigen"])


class OtherControls(unittest.TestCase):
    def test_buttons_check_box_and_picture_are_announced_by_their_captions_and_name(self):
        app = start()
        window = _bus.read_until(app.process.pid, working_window)
        radios = {radio.name: radio for radio in window.descendants("radio button")}
        self.assertEqual(sorted(radios), sorted(["7", "8", "15", "16", "17", "18", "CC", "CA"]))
        checked = sorted(name for name, radio in radios.items() if "checked" in radio.states)
        self.assertEqual(checked, ["8", "CC"])
        # Each is announced as one of the buttons of its row, and of nothing the user cannot see.
        groups = [["7", "8", "15", "16", "17", "18"], ["CC", "CA"]]
        for group in groups:
            for name in group:
                radio = radios[name]
                self.assertEqual(sorted(member.name for member in radio.related("member-of")),
                                 sorted(group), name)
                self.assertEqual(radio.related_count("member-of"), len(group), name)
        self.assertEqual([box.name for box in window.descendants("check box")], ["Display All"])
        self.assertEqual([button.name for button in window.descendants("push button")],
                         ["Reset Setting"])
        pictures = window.descendants("image")
        self.assertEqual([(picture.name, "showing" in picture.states) for picture in pictures],
                         [("Display picture", True)])

    def test_the_code_word_label_reads_the_code_word_as_it_changes(self):
        app = start()
        window = _bus.read_until(app.process.pid, working_window)
        labels = code_word_labels(window)
        self.assertEqual([(label.name, label.text) for label in labels], [("0x00", "0x00")])
        app.click_picture(*SEGMENT_B)
        changed = _bus.read_until(
            app.process.pid, lambda reading: [label.text for label in
                                              code_word_labels(working_window(reading))
                                              if label.text != "0x00"])
        self.assertEqual(changed, ["0x40"])


class ConfirmationBox(unittest.TestCase):
    def test_the_box_is_announced_by_the_title_it_shows_in_every_language(self):
        # A title no toolkit could know: the announced name can only come from the title.
        copy = german_copy(self, {"Infomation": ("Information", "Kopie-Info")})

        for executable, env, title in [(EXECUTABLE, None, "Infomation"),
                                       (copy, {"LANG": "de_DE.UTF-8"}, "Kopie-Info")]:
            with self.subTest(title=title):
                app = start(executable, env=env)
                app.click_client(392 + 20, 265 + 8)
                boxes = wait_until(lambda: find_windows(f"^{title}$", app.process.pid))
                self.assertTrue(boxes, f"no box titled {title}")
                alerts = _bus.read_until(
                    app.process.pid,
                    lambda reading: [node for node in reading.program.descendants("alert")
                                     if "showing" in node.states])
                self.assertEqual([alert.name for alert in alerts], [title])
                run("xdotool", "windowactivate", "--sync", str(boxes[0]), check=False)
                run("xdotool", "key", "--window", str(boxes[0]), "Return")
                self.assertTrue(wait_until(
                    lambda: not find_windows(f"^{title}$", app.process.pid)))
                app.stop()


class Reader(unittest.TestCase):
    def test_a_reading_without_an_accessibility_bus_fails_within_seconds_and_says_why(self):
        folder = tempfile.mkdtemp(prefix="tavik-nobus-")
        self.addCleanup(shutil.rmtree, folder, True)
        cases = {
            "no session bus": None,
            "a session bus that is not there": f"unix:path={folder}/no-such-bus",
        }
        for what, address in cases.items():
            with self.subTest(what=what):
                env = dict(os.environ)
                env.pop("DBUS_SESSION_BUS_ADDRESS", None)
                if address:
                    env["DBUS_SESSION_BUS_ADDRESS"] = address
                started = time.monotonic()
                result = subprocess.run([sys.executable, os.path.join(HERE, "atspi_read.py"),
                                         str(os.getpid()), "--wait", "1"],
                                        env=env, capture_output=True, text=True, timeout=30)
                self.assertLess(time.monotonic() - started, 10)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("bus", result.stderr)
