"""The program on a 192-dpi desktop: its own Xvfb server at 192 dpi with the Xft.dpi resource a
desktop session sets, and its own window manager."""

import os
import subprocess
import time
import unittest

from tavik_session import (Tavik, WindowManager, assert_default_settings_written, run,
                           wait_until, window_geometry)

EXECUTABLE = None
DPI = 192
RED = (255, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
BLACK = (0, 0, 0)


class HighResolutionDesktop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        read_end, write_end = os.pipe()
        cls.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
             "-dpi", str(DPI), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        cls.saved_display = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        run("xrdb", "-merge", input=f"Xft.dpi: {DPI}\n")
        if f"Xft.dpi:\t{DPI}" not in run("xrdb", "-query").stdout:
            raise AssertionError("the display lost its Xft.dpi resource")
        cls.window_manager = WindowManager().__enter__()

    @classmethod
    def tearDownClass(cls):
        Tavik.stop_all()
        cls.window_manager.__exit__(None, None, None)
        cls.server.terminate()
        cls.server.wait(timeout=5)
        if cls.saved_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = cls.saved_display

    def test_a_click_at_a_segments_doubled_place_lights_it_and_copies_its_code(self):
        with Tavik(EXECUTABLE, dpi=DPI) as app:
            _, _, width, height = window_geometry(app.window)
            self.assertEqual(width, 2 * 671)
            self.assertGreater(height, 2 * 310)  # the menu bar sits above the client area
            # Segment B of the 8-segment picture, at picture pixel (165, 90).
            self.assertEqual(app.picture_pixel(165, 90), WHITE)
            app.click_picture(165, 90)
            self.assertTrue(wait_until(lambda: app.picture_pixel(165, 90) == RED, 2))
            self.assertEqual(app.copy_code(), "0x40")
            # Drawn at the screen's size with sharp edges: no blended colour anywhere.
            self.assertEqual(app.region_colours(16, 16, 200, 280), {GREY, WHITE, RED, BLACK})

    def test_q_switch_and_settings_behave_as_at_96_dpi(self):
        app = Tavik(EXECUTABLE, dpi=DPI).start()
        self.assertEqual(app.region_colours(16, 16, 100, 12), {GREY})
        run("xdotool", "windowactivate", "--sync", str(app.window), check=False)
        run("xdotool", "key", "--delay", "1", "q", "q", "q", "q")
        self.assertTrue(wait_until(lambda: app.region_colours(16, 16, 100, 12) != {GREY}, 2))
        app.close_with_window_manager()
        self.assertEqual(app.wait_exit(), 0)
        assert_default_settings_written(self, app.settings_file)


if __name__ == "__main__":
    unittest.main()
