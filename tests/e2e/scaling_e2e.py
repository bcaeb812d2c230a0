"""The program on a 192-dpi desktop: its own Xvfb server at 192 dpi with the Xft.dpi resource a
desktop session sets, and its own window manager."""

import unittest

from tavik_session import (HighResolutionDisplay, Tavik, assert_default_settings_written, run,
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
        cls.display = HighResolutionDisplay(DPI).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.display.__exit__(None, None, None)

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
