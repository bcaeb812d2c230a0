"""End-to-end tests: the built program under Xvfb and openbox, driven by real X input."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tavik_session import (CLIENT_HEIGHT, IMAGE_LEFT, IMAGE_TOP,  # noqa: E402
                           MENU_AND_CLIENT_WIDTH, Tavik, WindowManager,
                           assert_default_settings_written, find_windows,
                           managed_windows, pointer_shape, run, type_into, wait_until,
                           window_geometry, window_title)

EXECUTABLE = None
RED = (255, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)


def shows_red_text(colours):
    """Text drawn in pure red: its solid pixels are red, its smoothed edges nearly so."""
    return any(r >= 250 and g <= 10 and b <= 10 for r, g, b in colours)

# Client positions of controls (left + a few pixels, top + a few pixels).
RADIO_KIND = {"7": (392 + 1 + 6, 25 + 12), "8": (392 + 43 + 6, 25 + 12),
              "15": (392 + 85 + 6, 25 + 12), "16": (392 + 126 + 6, 25 + 12),
              "17": (392 + 169 + 6, 25 + 12), "18": (392 + 215 + 6, 25 + 12)}
RADIO_CA = (392 + 43 + 6, 53 + 12)
EDIT_A1 = (392 + 20, 80 + 16 + 12)
LABEL_A1 = (392, 80, 40, 16)
SEGMENT_B = (165, 90)
GROUND = (100, 90)
HAND, ARROW = "hand2", "left_ptr"


class StartAndEnd(unittest.TestCase):
    def test_only_the_working_window_is_managed_and_it_has_the_design_size(self):
        with Tavik(EXECUTABLE) as app:
            titles = [window_title(w) for w in managed_windows()]
            self.assertEqual(titles, ["Tavik"])
            _, _, width, height = window_geometry(app.window)
            self.assertEqual(width, MENU_AND_CLIENT_WIDTH)
            self.assertGreater(height, CLIENT_HEIGHT)  # the menu bar sits above the client area

    def test_window_refuses_resizing(self):
        with Tavik(EXECUTABLE) as app:
            before = window_geometry(app.window)[2:]
            run("xdotool", "windowsize", str(app.window), "900", "600", check=False)
            run("wmctrl", "-i", "-r", hex(app.window), "-b", "add,maximized_vert,maximized_horz",
                check=False)
            time.sleep(0.5)
            self.assertEqual(window_geometry(app.window)[2:], before)

    def test_close_button_ends_with_status_zero_and_writes_settings(self):
        app = Tavik(EXECUTABLE).start()
        started = time.monotonic()
        app.close_with_window_manager()
        self.assertEqual(app.wait_exit(), 0)
        self.assertLess(time.monotonic() - started, 1.0)
        assert_default_settings_written(self, app.settings_file)

    def test_file_exit_ends_and_writes_nothing(self):
        app = Tavik(EXECUTABLE).start()
        x, y = app.menu_bar_origin()
        run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
        time.sleep(0.4)
        # Exit is the last item of the File menu: Load, Save, a separator, Exit.
        run("xdotool", "key", "Up", "Return")
        self.assertEqual(app.wait_exit(), 0)
        self.assertFalse(os.path.exists(app.settings_file))

    def test_without_a_display_one_line_on_stderr_and_status_one(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        result = subprocess.run([EXECUTABLE], env=env, capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
        self.assertIn("display", result.stderr)


class Picture(unittest.TestCase):
    def test_clicking_a_segment_lights_it_and_sets_the_code_word(self):
        with Tavik(EXECUTABLE) as app:
            self.assertEqual(app.picture_pixel(*SEGMENT_B), WHITE)
            app.click_picture(*SEGMENT_B)
            self.assertTrue(wait_until(lambda: app.picture_pixel(*SEGMENT_B) == RED, 2))
            self.assertEqual(app.copy_code(), "0x40")
            app.click_client(*RADIO_CA)
            time.sleep(0.3)
            self.assertEqual(app.copy_code(), "0xBF")
            # A right-button press toggles too.
            app.click_picture(*SEGMENT_B, button=3)
            self.assertTrue(wait_until(lambda: app.picture_pixel(*SEGMENT_B) == WHITE, 2))

    def test_grey_ground_is_not_a_segment(self):
        with Tavik(EXECUTABLE) as app:
            app.click_picture(100, 90)
            time.sleep(0.3)
            self.assertEqual(app.picture_pixel(100, 90), GREY)
            self.assertEqual(app.copy_code(), "0x00")

    def test_the_pointer_takes_its_shape_the_moment_it_jumps_onto_the_picture(self):
        with Tavik(EXECUTABLE) as app:
            x, y = app.client_origin()

            def jump_to(px, py):
                """One jump, with no move inside the picture after it."""
                run("xdotool", "mousemove", str(x + IMAGE_LEFT + px), str(y + IMAGE_TOP + py))

            outside = (-12, 90)  # on the frame around the picture
            # Leaving from one kind of place and landing on the other in one jump: the shape
            # follows the landing place at once, not the place the pointer left from.
            for leave_from, before, land_on, after in [(SEGMENT_B, HAND, GROUND, ARROW),
                                                       (GROUND, ARROW, SEGMENT_B, HAND)]:
                with self.subTest(leave_from=leave_from, land_on=land_on):
                    jump_to(*leave_from)
                    run("xdotool", "mousemove_relative", "1", "0")
                    self.assertTrue(wait_until(lambda: pointer_shape() == before, 2))
                    jump_to(*outside)
                    self.assertTrue(wait_until(lambda: pointer_shape() == ARROW, 2))
                    jump_to(*land_on)
                    self.assertTrue(wait_until(lambda: pointer_shape() == after, 2),
                                    pointer_shape())

    def test_two_quick_q_presses_show_the_hidden_text(self):
        with Tavik(EXECUTABLE) as app:
            before = app.region_colours(16, 16, 100, 12)
            self.assertEqual(before, {GREY})
            run("xdotool", "windowactivate", "--sync", str(app.window), check=False)
            # A burst, so that two presses fall within one tick even on a busy machine.
            run("xdotool", "key", "--delay", "1", "q", "q", "q", "q")
            self.assertTrue(wait_until(lambda: app.region_colours(16, 16, 100, 12) != {GREY}, 2))


class ConfirmationBox(unittest.TestCase):
    def test_copying_leaves_the_primary_selection_of_another_program_alone(self):
        with Tavik(EXECUTABLE) as app:
            # Another program holds the primary selection, as after selecting text in it.
            owner = subprocess.Popen(["xclip", "-selection", "primary", "-i", "-quiet"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, text=True)
            self.addCleanup(owner.kill)
            owner.stdin.write("held elsewhere")
            owner.stdin.close()

            def primary():
                return run("xclip", "-o", "-selection", "primary", check=False).stdout

            self.assertTrue(wait_until(lambda: primary() == "held elsewhere", 5))
            app.click_client(392 + 20, 265 + 8)
            boxes = wait_until(lambda: find_windows("^Infomation$", app.process.pid))
            self.assertTrue(boxes)
            time.sleep(0.3)  # the box has its focus by now
            self.assertEqual(primary(), "held elsewhere")
            self.assertEqual(run("xclip", "-o", "-selection", "clipboard").stdout, "0x00")
            type_into(boxes[0], "Return")  # OK has the focus
            self.assertTrue(wait_until(lambda: not find_windows("^Infomation$", app.process.pid)))
            self.assertEqual(primary(), "held elsewhere")
            self.assertIsNone(owner.poll())  # it never lost the selection


class PinMapping(unittest.TestCase):
    def test_kinds_enable_their_edits_and_a_bad_pin_turns_its_label_red(self):
        with Tavik(EXECUTABLE) as app:
            self.assertFalse(shows_red_text(app.region_colours(*LABEL_A1)))
            app.click_client(*RADIO_KIND["7"])  # 7 > 6: A1 is out of range
            self.assertTrue(wait_until(lambda: shows_red_text(app.region_colours(*LABEL_A1)), 2))
            app.click_client(*RADIO_KIND["8"])
            self.assertTrue(wait_until(lambda: not shows_red_text(app.region_colours(*LABEL_A1)), 2))
            # Type a pin that DP1 already holds: both labels red, no message box.
            app.click_client(*EDIT_A1)
            run("xdotool", "key", "--delay", "20", "ctrl+a", "BackSpace")
            run("xdotool", "type", "--delay", "20", "x0")  # the letter is refused
            time.sleep(0.3)
            self.assertTrue(wait_until(lambda: shows_red_text(app.region_colours(*LABEL_A1)), 2))
            self.assertEqual(find_windows("^Infomation$"), [])


def load_tests_of(module_names):
    """The tests of the named *_e2e.py modules beside this one ("run_e2e" is this module), or
    of this module and every such module when no name is given."""
    import glob
    import importlib
    here = os.path.dirname(os.path.abspath(__file__))
    this = os.path.splitext(os.path.basename(__file__))[0]
    if not module_names:
        module_names = [this] + [os.path.splitext(os.path.basename(path))[0] for path in
                                 sorted(glob.glob(os.path.join(here, "*_e2e.py")))
                                 if os.path.basename(path) != os.path.basename(__file__)]
    loader = unittest.TestLoader()
    suite = unittest.TestSuite()
    for name in module_names:
        if name == this:
            module = sys.modules[__name__]
        elif os.path.isfile(os.path.join(here, name + ".py")) and name.endswith("_e2e"):
            module = importlib.import_module(name)
            module.EXECUTABLE = EXECUTABLE
        else:
            sys.exit(f"run_e2e.py: no end-to-end module {name}")
        suite.addTests(loader.loadTestsFromModule(module))
    return suite


class CleaningResult(unittest.TextTestResult):
    """Ends every program a test started, passed or failed, before the next test."""

    def stopTest(self, test):
        Tavik.stop_all()
        super().stopTest(test)


def main():
    global EXECUTABLE
    EXECUTABLE = os.path.abspath(sys.argv[1])
    with WindowManager():
        result = unittest.TextTestRunner(verbosity=2, resultclass=CleaningResult).run(
            load_tests_of(sys.argv[2:]))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
