"""Settings that outlive the program: config.ini at close, and File > Save / File > Load."""

import glob
import os
import re
import shutil
import tempfile
import time
import unittest

from atspi_read import PrivateBus
from tavik_session import Tavik, find_windows, run, wait_until

EXECUTABLE = None

FIRST_RUN_LINES = [
    "[Params]",
    "CheckBox_Labels_Checked=0",
    "Edit_A1_Text=7", "Edit_A2_Text=16", "Edit_B_Text=6", "Edit_C_Text=5", "Edit_D1_Text=4",
    "Edit_D2_Text=15", "Edit_DP1_Text=0", "Edit_DP2_Text=17", "Edit_E_Text=3", "Edit_F_Text=2",
    "Edit_G1_Text=1", "Edit_G2_Text=10", "Edit_H_Text=14", "Edit_J_Text=13", "Edit_K_Text=12",
    "Edit_L_Text=11", "Edit_M_Text=9", "Edit_N_Text=8",
    "RadioButton_CA_Checked=0", "RadioButton_CC_Checked=1",
    "RadioButton_Seg15_Checked=0", "RadioButton_Seg16_Checked=0", "RadioButton_Seg17_Checked=0",
    "RadioButton_Seg18_Checked=0", "RadioButton_Seg7_Checked=0", "RadioButton_Seg8_Checked=1",
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read_lines(path):
    with open(path) as f:
        return f.read().splitlines()


def open_file_menu_item(app, downs):
    """Opens File and chooses the item `downs` steps down (1 Load, 2 Save)."""
    x, y = app.menu_bar_origin()
    run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
    time.sleep(0.3)
    run("xdotool", "key", "--delay", "30", *(["Down"] * downs), "Return")


def close_and_wait(app):
    app.close_with_window_manager()
    return app.wait_exit()


class SettingsFile(unittest.TestCase):
    def test_first_run_closed_by_its_button_writes_the_27_keys_in_order(self):
        app = Tavik(EXECUTABLE).start()
        self.assertEqual(close_and_wait(app), 0)
        self.assertEqual(read_lines(app.settings_file), FIRST_RUN_LINES)

    def test_stored_kind_polarity_and_pins_come_back_and_conflicts_follow_the_list(self):
        cases = [
            # (file body, expected code word at start: its width shows the kind)
            ("[Params]\nRadioButton_Seg15_Checked=1\n", "0x0000"),
            ("[Params]\nRadioButton_Seg16_Checked=1\nRadioButton_Seg8_Checked=1\n", "0x00"),
            ("[params]\nradiobutton_ca_checked=1\n", "0xFF"),
            ("[Params]\nRadioButton_CA_Checked=1\nRadioButton_CC_Checked=1\n", "0x00"),
            ("[Params]\nRadioButton_Seg18_Checked = 1 \nRadioButton_CA_Checked=1\n", "0xFFFFFF"),
        ]
        for body, code in cases:
            with self.subTest(body=body):
                app = Tavik(EXECUTABLE)
                write(app.settings_file, body)
                with app.start():
                    self.assertEqual(app.copy_code(), code)

    def test_stored_zeros_leave_both_groups_unchecked_and_are_written_back(self):
        app = Tavik(EXECUTABLE)
        zeros = [line.replace("=1", "=0") if line.startswith("RadioButton_") else line
                 for line in FIRST_RUN_LINES]
        write(app.settings_file, "\n".join(zeros) + "\n")
        with app.start():
            # Neither polarity checked reads as common anode; the kind stays the 8 segments.
            self.assertEqual(app.copy_code(), "0xFF")
            self.assertEqual(close_and_wait(app), 0)
        self.assertEqual(read_lines(app.settings_file), zeros)

    def test_saving_keeps_what_the_file_had_and_trims_stored_texts(self):
        app = Tavik(EXECUTABLE)
        write(app.settings_file,
              "; kept comment\n[Other]\nkey = value\n\n[PARAMS]\nedit_a1_text=  3  \n"
              "CheckBox_Labels_Checked=yes\nUnknown=1\n")
        app.start()
        self.assertEqual(close_and_wait(app), 0)
        lines = read_lines(app.settings_file)
        self.assertEqual(lines[:6], ["; kept comment", "[Other]", "key = value", "",
                                     "[PARAMS]", "edit_a1_text=3"])
        self.assertIn("CheckBox_Labels_Checked=0", lines)
        self.assertIn("Unknown=1", lines)
        self.assertEqual(len([l for l in lines if "=" in l]), 1 + 27 + 1)

    def test_an_executable_name_with_dots_uses_the_part_before_the_first_dot(self):
        folder = tempfile.mkdtemp(prefix="tavik-dots-")
        copy = os.path.join(folder, "tavik.old.bin")
        shutil.copy(EXECUTABLE, copy)
        app = Tavik(copy).start()
        self.assertEqual(close_and_wait(app), 0)
        self.assertTrue(os.path.isfile(os.path.join(app.config_home, "tavik", "config.ini")))

    def test_an_unreadable_settings_file_leaves_the_defaults_and_one_line_on_stderr(self):
        app = Tavik(EXECUTABLE)
        os.makedirs(app.settings_file)  # a folder where the file should be
        with app.start():
            self.assertEqual(app.copy_code(), "0x00")
            self.assertEqual(len(app.stderr().strip().splitlines()), 1, app.stderr())


class SaveAndLoad(unittest.TestCase):
    def test_save_proposes_a_timed_name_and_writes_there_without_asking(self):
        folder = tempfile.mkdtemp(prefix="tavik-save-")
        app = Tavik(EXECUTABLE, cwd=folder).start()
        # The proposed name carries the hour and minute: both saves must fall in one minute.
        seconds_left_in_minute = 60 - time.time() % 60
        if seconds_left_in_minute < 20:
            time.sleep(seconds_left_in_minute + 0.2)
        for attempt in range(2):  # the second save goes over the first file silently
            open_file_menu_item(app, 2)
            self.assertTrue(wait_until(lambda: len(find_windows(".")) > 1))
            time.sleep(0.5)
            run("xdotool", "key", "Return")
            self.assertTrue(wait_until(lambda: glob.glob(os.path.join(folder, "*.ini")), 5))
            wait_until(lambda: len(find_windows(".")) == 1)
        saved = glob.glob(os.path.join(folder, "*.ini"))
        self.assertEqual(len(saved), 1)
        self.assertRegex(os.path.basename(saved[0]), r"^tavik_config\d{4}\.ini$")
        self.assertEqual(read_lines(saved[0]), FIRST_RUN_LINES)
        self.assertEqual(close_and_wait(app), 0)

    def load(self, app, path):
        open_file_menu_item(app, 1)
        self.assertTrue(wait_until(lambda: len(find_windows(".")) > 1))
        time.sleep(0.5)
        run("xdotool", "key", "ctrl+l")
        run("xdotool", "type", "--delay", "10", path)
        run("xdotool", "key", "Return")
        self.assertTrue(wait_until(lambda: len(find_windows(".")) == 1, 5))

    def test_load_refuses_a_name_that_does_not_exist_and_says_why_in_the_dialog(self):
        folder = tempfile.mkdtemp(prefix="tavik-load-")
        missing = os.path.join(folder, "fiftee.ini")
        with PrivateBus() as bus:
            app = Tavik(EXECUTABLE, env=bus.program_env()).start()
            open_file_menu_item(app, 1)
            self.assertTrue(wait_until(lambda: len(find_windows(".", app.process.pid)) > 1))
            time.sleep(0.5)
            run("xdotool", "key", "ctrl+l")
            run("xdotool", "type", "--delay", "10", missing)
            for attempt in range(2):  # Enter again on the same name is refused again
                run("xdotool", "key", "Return")
                time.sleep(0.5)
                self.assertEqual(len(find_windows(".", app.process.pid)), 2)

            def refusals(reading):
                return [label.text for label in reading.program.descendants("label")
                        if label.text and "not found" in label.text and
                        "showing" in label.states]

            self.assertEqual(bus.read_until(app.process.pid, refusals),
                             [f'File "{missing}" not found.'])

            # The same name once the file is there: taken, and its settings loaded.
            write(missing, "[Params]\nRadioButton_Seg15_Checked=1\n")
            run("xdotool", "key", "Return")
            self.assertTrue(wait_until(lambda: len(find_windows(".", app.process.pid)) == 1, 5))
            self.assertTrue(wait_until(lambda: app.copy_code() == "0x0000", 2))

    def test_loaded_settings_reach_config_ini_only_through_the_close_button(self):
        folder = tempfile.mkdtemp(prefix="tavik-load-")
        chosen = os.path.join(folder, "fifteen.ini")
        write(chosen, "[Params]\nRadioButton_Seg15_Checked=1\nEdit_H_Text=7\n")

        app = Tavik(EXECUTABLE).start()
        self.load(app, chosen)
        self.assertTrue(wait_until(lambda: app.copy_code() == "0x0000", 2))
        self.assertEqual(close_and_wait(app), 0)
        lines = read_lines(app.settings_file)
        self.assertIn("RadioButton_Seg15_Checked=1", lines)
        self.assertIn("Edit_H_Text=7", lines)
        self.assertEqual(read_lines(chosen), ["[Params]", "RadioButton_Seg15_Checked=1",
                                              "Edit_H_Text=7"])  # loading writes nothing

        # Loading and then File > Exit leaves config.ini as it was.
        write(chosen, "[Params]\nRadioButton_Seg18_Checked=1\n")
        before = read_lines(app.settings_file)
        second = Tavik(EXECUTABLE, config_home=app.config_home).start()
        self.load(second, chosen)
        self.assertTrue(wait_until(lambda: second.copy_code() == "0x000000", 2))
        x, y = second.menu_bar_origin()
        run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
        time.sleep(0.3)
        run("xdotool", "key", "Up", "Return")
        self.assertEqual(second.wait_exit(), 0)
        self.assertEqual(read_lines(app.settings_file), before)
