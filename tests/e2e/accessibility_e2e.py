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
from tavik_session import (HighResolutionDisplay, Tavik, find_windows, run, type_into,
                           wait_until)

EXECUTABLE = None
_bus = None

SEGMENTS = ["A1", "A2", "B", "C", "D1", "D2", "E", "F", "G1", "G2", "H", "J", "K", "L", "M", "N",
            "DP1", "DP2"]
SEGMENT_B = (165, 90)  # a point of segment B in the picture
# Each kind's segments in the order of the segment table, and the default pins.
SIXTEEN = ["A1", "A2", "B", "C", "D1", "D2", "E", "F", "G1", "G2", "H", "J", "K", "L", "M", "N"]
KIND_SEGMENTS = {
    "7": ["A1", "B", "C", "D1", "E", "F", "G1"],
    "8": ["A1", "B", "C", "D1", "E", "F", "G1", "DP1"],
    "15": ["A1", "B", "C", "D1", "E", "F", "G1", "G2", "H", "J", "K", "L", "M", "N", "DP1"],
    "16": SIXTEEN,
    "17": SIXTEEN + ["DP1"],
    "18": SIXTEEN + ["DP1", "DP2"],
}
DEFAULT_PINS = {"A1": 7, "A2": 16, "B": 6, "C": 5, "D1": 4, "D2": 15, "E": 3, "F": 2, "G1": 1,
                "G2": 10, "H": 14, "J": 13, "K": 12, "L": 11, "M": 9, "N": 8, "DP1": 0,
                "DP2": 17}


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


def segments(reading):
    """The parts a reader finds inside the working window's picture."""
    window = working_window(reading)
    pictures = [picture for picture in window.descendants("image")
                if picture.name == "Display picture"] if window else []
    return pictures[0].descendants() if len(pictures) == 1 else []


def controls(window, role):
    """The window's objects of that role, leaving out the parts of the picture."""
    return [node for node in window.descendants(role) if node.parent.role != "image"]


def segment(reading, name):
    found = [part for part in segments(reading) if part.name == name]
    return found[0] if len(found) == 1 else None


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
        self.assertEqual([box.name for box in controls(window, "check box")], ["Alle zeigen"])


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
        self.assertEqual([box.name for box in controls(window, "check box")], ["Display All"])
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


class PictureSegments(unittest.TestCase):
    def test_each_kind_shows_its_segments_as_check_boxes_named_with_their_pins(self):
        # C shares B's pin: both are announced with what is wrong.
        app = Tavik(EXECUTABLE, env=_bus.program_env())
        os.makedirs(os.path.dirname(app.settings_file))
        with open(app.settings_file, "w") as settings:
            settings.write("[Params]\nEdit_C_Text=6\n")
        app.start()
        pid = app.process.pid
        descriptions = {name: f"pin {pin}" for name, pin in DEFAULT_PINS.items()}
        descriptions.update(B="pin 6 is also C's", C="pin 6 is also B's")
        # The default pins reach beyond the narrower displays.
        beyond = {"7": {"A1": "pin 7 is beyond bit 6"}, "16": {"A2": "pin 16 is beyond bit 15"}}
        kinds = ["7", "15", "16", "17", "18", "8"]
        with _bus.listen(pid, "object:children-changed") as events:
            for kind in kinds:
                with self.subTest(kind=kind):
                    _bus.act(pid, kind, "click")
                    parts = _bus.read_until(
                        pid, lambda reading: [part.name for part in segments(reading)] ==
                        KIND_SEGMENTS[kind] and segments(reading))
                    for part in parts:
                        self.assertEqual(part.role, "check box", part.name)
                        self.assertEqual(part.description,
                                         beyond.get(kind, {}).get(part.name,
                                                                  descriptions[part.name]))
                        self.assertEqual(part.actions, ["toggle"], part.name)
                        self.assertIn("showing", part.states, part.name)
                        self.assertNotIn("checked", part.states, part.name)
                        self.assertNotIn("focusable", part.states, part.name)
            # Each change of kind removes the old segments, last first, and adds the new ones.
            expected = []
            for old, new in zip(["8"] + kinds, kinds):
                expected += [("remove", i) for i in reversed(range(len(KIND_SEGMENTS[old])))]
                expected += [("add", i) for i in range(len(KIND_SEGMENTS[new]))]

            def announced():
                return [(event["type"].rsplit(":", 1)[1], event["detail1"])
                        for event in events.events if event["name"] == "Display picture"]
            events.wait_for(lambda event: len(announced()) >= len(expected))
            self.assertEqual(announced(), expected)

    def test_toggling_b_lights_it_and_the_code_word_label_announces_the_word(self):
        app = start()
        pid = app.process.pid
        _bus.read_until(pid, lambda reading: segment(reading, "B"))
        with _bus.listen(pid, "object:text-changed", "object:property-change:accessible-name",
                         "object:state-changed:checked") as events:
            for word, lit in [("0x40", 1), ("0x00", 0)]:
                _bus.act(pid, "B", "toggle")
                self.assertIsNotNone(events.wait_for(
                    lambda event: event["role"] == "label" and word in
                    (event["data"], event["name"]) and event["type"] != "object:text-changed:delete"),
                    word)
                self.assertIsNotNone(events.wait_for(
                    lambda event: event["type"] == "object:state-changed:checked" and
                    event["name"] == "B" and event["detail1"] == lit), word)
                reading = _bus.read(pid)
                self.assertEqual([label.text for label in code_word_labels(working_window(reading))],
                                 [word])
                self.assertEqual("checked" in segment(reading, "B").states, bool(lit))
            # A press on the picture is announced the same way.
            app.click_picture(*SEGMENT_B)
            self.assertIsNotNone(events.wait_for(
                lambda event: event["type"] == "object:state-changed:checked" and
                event["name"] == "B" and event["detail1"] == 1))

    def test_the_box_of_b_holds_the_point_where_a_press_lights_it(self):
        assert_box_holds_press_point(self, 96)


class PictureSegmentsAt192Dpi(unittest.TestCase):
    def test_the_box_of_b_holds_the_point_where_a_press_lights_it(self):
        with HighResolutionDisplay(192):
            assert_box_holds_press_point(self, 192)


def assert_box_holds_press_point(test, dpi):
    app = Tavik(EXECUTABLE, env=_bus.program_env(), dpi=dpi).start()
    x, y, width, height = _bus.read_until(app.process.pid,
                                          lambda reading: segment(reading, "B")).extents
    left, top = app.client_origin()
    press = (left + app.scaled(16 + SEGMENT_B[0]), top + app.scaled(16 + SEGMENT_B[1]))
    test.assertTrue(x <= press[0] < x + width and y <= press[1] < y + height,
                    f"{press} outside {(x, y, width, height)}")
    # B's box is the segment's, at the desktop's scale: 37 by 94 picture pixels.
    test.assertEqual((width, height), (app.scaled(146 + 37) - app.scaled(146),
                                       app.scaled(43 + 94) - app.scaled(43)))
    run("xdotool", "mousemove", str(press[0]), str(press[1]), "click", "1")
    test.assertTrue(_bus.read_until(app.process.pid, lambda reading: "checked" in
                                    segment(reading, "B").states))
    app.stop()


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
                type_into(boxes[0], "Return")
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
