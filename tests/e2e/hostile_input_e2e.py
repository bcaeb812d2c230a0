"""Hostile outside input, end to end: a translation whose hash table never ends a chain, settings
files of 16 MB, language values that are paths, settings files with CR line ends or in UTF-16,
and an environment without a usable home. The window comes up about as fast as on a normal
start, the program ends with status 0, reads no file outside its search folders, and leaves the
settings file untouched or wholly in one format."""

import os
import pwd
import shutil
import struct
import tempfile
import time
import unittest

from failure_e2e import read_bytes, write_bytes
from language_e2e import Session
from settings_e2e import FIRST_RUN_LINES
from tavik_session import Tavik, find_windows, run, wait_until

EXECUTABLE = None
# What a start or an end may take beyond an ordinary one on a busy machine.
SLACK_S = 2.0


def private_copy(test, files):
    """A copy of the program in a folder of its own, with `files` (relative path: bytes) laid
    out around it; returns the copy's path. Paths may lead out of the copy's folder."""
    root = tempfile.mkdtemp(prefix="tavik-hostile-")
    test.addCleanup(shutil.rmtree, root, True)
    folder = os.path.join(root, "program")
    os.makedirs(folder)
    copy = os.path.join(folder, "tavik")
    shutil.copy(EXECUTABLE, copy)
    for relative, content in files.items():
        write_bytes(os.path.normpath(os.path.join(folder, relative)), content)
    return copy


def mo_with_full_hash_table(original, translation, slots):
    """One string, and a hash table whose every slot names it: no chain ever ends."""
    strings_at = 28 + 16 + 4 * slots
    return (struct.pack("<7I", 0x950412DE, 0, 1, 28, 36, slots, 44)
            + struct.pack("<4I", len(original), strings_at,
                          len(translation), strings_at + len(original) + 1)
            + struct.pack("<I", 1) * slots
            + original + b"\0" + translation + b"\0")


class Case(unittest.TestCase):
    def start(self, app):
        self.addCleanup(app.stop)
        started = time.monotonic()
        app.start()
        return time.monotonic() - started

    def close(self, app):
        """Closes the window; returns the exit status and the seconds the end took."""
        app.close_with_window_manager()
        closed = time.monotonic()
        status = app.wait_exit(timeout=30)
        return status, time.monotonic() - closed

    def ordinary_run(self, env=None):
        """Seconds to the window and from the close to the end, on an ordinary start."""
        app = Tavik(EXECUTABLE, env=env)
        self.addCleanup(shutil.rmtree, app.config_home, True)
        shown = self.start(app)
        status, ended = self.close(app)
        self.assertEqual(status, 0)
        return shown, ended


class LargeInputs(Case):
    def test_a_hash_table_no_chain_ends_in_costs_no_time_and_its_text_is_still_found(self):
        normal_start, _ = self.ordinary_run()
        # 12 MB: three million slots, each naming the message box's title.
        copy = private_copy(self, {"locale/de/LC_MESSAGES/tavik.mo":
                                   mo_with_full_hash_table(b"Infomation", b"Auskunft", 3000001)})
        app = Session(copy, "de_DE.UTF-8")
        self.assertLess(self.start(app), normal_start + SLACK_S)
        # The title was found through the sorted table.
        self.assertEqual(app.message_box_title(), "Auskunft")
        x, y = app.menu_bar_origin()
        run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
        time.sleep(0.3)
        opened = time.monotonic()
        run("xdotool", "key", "--delay", "60", "Right", "Down", "Return")
        self.assertTrue(wait_until(lambda: find_windows("^About$", app.process.pid), SLACK_S))
        self.assertLess(time.monotonic() - opened, SLACK_S)
        status, _ = self.close(app)
        self.assertEqual(status, 0)
        self.assertEqual(app.stderr(), "")

    def test_settings_files_of_16_megabytes_cost_no_more_than_a_moment(self):
        normal_start, normal_end = self.ordinary_run()
        size = 16 * 1000 * 1000
        shapes = {
            "blank lines": (b"[Params]\n", b"\n"),
            "short lines": (b"[Params]\n", b"a\n"),
            "section headers": (b"", b"[Params]\n"),
        }
        for shape, (head, piece) in shapes.items():
            with self.subTest(shape=shape):
                content = head + piece * ((size - len(head)) // len(piece))
                app = Tavik(EXECUTABLE)
                self.addCleanup(shutil.rmtree, app.config_home, True)
                write_bytes(app.settings_file, content)
                self.assertLess(self.start(app), normal_start + SLACK_S)
                status, ended = self.close(app)
                self.assertEqual(status, 0)
                self.assertLess(ended, normal_end + SLACK_S)
                self.assertEqual(app.stderr(), "")
                # The keys went into the first [Params], everything else came back as it was.
                keys = "\n".join(FIRST_RUN_LINES[1:]).encode() + b"\n"
                first = content.index(b"[Params]\n") + len(b"[Params]\n")
                if piece == b"a\n":
                    expected = content + keys
                else:
                    expected = content[:first] + keys + content[first:]
                self.assertEqual(read_bytes(app.settings_file), expected)


class OddSettingsFiles(Case):
    def test_cr_line_ends_are_read_and_the_file_is_written_back_with_lf_alone(self):
        app = Tavik(EXECUTABLE)
        write_bytes(app.settings_file,
                    b"[Other]\rx=1\r\r[Params]\rRadioButton_Seg15_Checked=1\rEdit_A1_Text=3\r")
        self.start(app)
        self.assertEqual(app.copy_code(), "0x0000")  # the 15-segment display
        self.assertEqual(self.close(app)[0], 0)
        self.assertEqual(app.stderr(), "")
        written = read_bytes(app.settings_file)
        self.assertNotIn(b"\r", written)
        lines = written.decode().split("\n")
        self.assertEqual(lines[:4], ["[Other]", "x=1", "", "[Params]"])
        self.assertIn("RadioButton_Seg15_Checked=1", lines)
        self.assertIn("Edit_A1_Text=3", lines)
        self.assertEqual(sorted(lines[4:-1]), sorted(
            line.replace("Seg15_Checked=0", "Seg15_Checked=1").replace("Seg8_Checked=1",
                                                                        "Seg8_Checked=0")
            .replace("Edit_A1_Text=7", "Edit_A1_Text=3") for line in FIRST_RUN_LINES[1:]))

    def test_utf16_files_are_refused_with_one_line_and_never_written_over(self):
        text = "[Params]\r\nRadioButton_Seg15_Checked=1\r\n"
        for encoding, mark in (("utf-16-le", b"\xff\xfe"), ("utf-16-be", b"\xfe\xff")):
            with self.subTest(encoding=encoding):
                app = Tavik(EXECUTABLE)
                content = mark + text.encode(encoding)
                write_bytes(app.settings_file, content)
                self.start(app)
                self.assertEqual(app.copy_code(), "0x00")  # the defaults
                lines = app.stderr().strip().splitlines()
                self.assertEqual(len(lines), 1, app.stderr())
                self.assertIn("UTF-16", lines[0])
                self.assertEqual(self.close(app)[0], 0)
                lines = app.stderr().strip().splitlines()
                self.assertEqual(len(lines), 2, app.stderr())
                self.assertIn("settings not saved", lines[1])
                self.assertEqual(read_bytes(app.settings_file), content)


class LanguageValues(Case):
    def test_a_language_that_is_a_path_leads_nowhere(self):
        planted = (b'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n'
                   b'#: globalstr.strinfomation\nmsgid "Infomation"\nmsgstr "Planted"\n')
        # Beside the program's own folder, where "../outside" would lead the first candidate.
        copy = private_copy(self, {"../outside/tavik.po": planted,
                                   "../outside.UTF-8/tavik.po": planted})
        for lang in ("../outside", "../outside.UTF-8"):
            with self.subTest(lang=lang):
                app = Session(copy, lang)
                self.start(app)
                self.assertEqual(app.message_box_title(), "Infomation")
                lines = app.stderr().strip().splitlines()
                self.assertEqual(len(lines), 1, app.stderr())
                self.assertIn("ignored the language", lines[0])
                self.assertEqual(self.close(app)[0], 0)


class Environment(Case):
    def test_without_a_usable_home_nothing_is_read_or_written_in_the_current_folder(self):
        """Needs root with the right to mount: the password database's home is replaced by an
        empty folder in a mount namespace of the program's own, so no real home is touched."""
        if os.geteuid() != 0 or shutil.which("unshare") is None:
            raise unittest.SkipTest("replacing the home folder needs root and unshare")
        home = pwd.getpwuid(os.getuid()).pw_dir
        if not os.path.isdir(home):
            raise unittest.SkipTest(f"the password database's home {home} is no folder")
        current = tempfile.mkdtemp(prefix="tavik-current-")
        fake_home = tempfile.mkdtemp(prefix="tavik-home-")
        self.addCleanup(shutil.rmtree, current, True)
        self.addCleanup(shutil.rmtree, fake_home, True)
        # What an unsound fallback would read: settings for 15 segments in the current folder.
        for folder in (".config/tavik", "cfg/tavik"):
            write_bytes(os.path.join(current, folder, "config.ini"),
                        b"[Params]\nRadioButton_Seg15_Checked=1\n")
        mount = f"mount --bind '{fake_home}' '{home}'"
        probe = run("unshare", "--mount", "sh", "-c", mount, check=False)
        if probe.returncode != 0:
            raise unittest.SkipTest(f"cannot mount here: {probe.stderr.strip()}")
        # The same process all along: unshare and the shell each replace themselves.
        wrapper = os.path.join(current, "start")
        with open(wrapper, "w") as f:
            f.write(f"#!/bin/sh\nexec unshare --mount sh -c \"{mount} && "
                    f"exec '{os.path.abspath(EXECUTABLE)}'\"\n")
        os.chmod(wrapper, 0o755)

        cases = {"HOME unset, XDG_CONFIG_HOME relative": {"XDG_CONFIG_HOME": "cfg"},
                 "HOME empty": {"HOME": ""}}
        for what, variables in cases.items():
            with self.subTest(what=what):
                app = Tavik(wrapper, cwd=current)
                app.env.pop("HOME", None)
                app.env.pop("XDG_CONFIG_HOME", None)
                app.env.update(variables)
                self.start(app)
                self.assertEqual(app.copy_code(), "0x00")  # defaults, not the planted file
                self.assertEqual(self.close(app)[0], 0)
                self.assertEqual(app.stderr(), "")
                saved = os.path.join(fake_home, ".config", "tavik", "config.ini")
                self.assertTrue(os.path.isfile(saved))
                shutil.rmtree(os.path.join(fake_home, ".config"))
                for folder in (".config/tavik", "cfg/tavik"):
                    self.assertEqual(read_bytes(os.path.join(current, folder, "config.ini")),
                                     b"[Params]\nRadioButton_Seg15_Checked=1\n")


if __name__ == "__main__":
    unittest.main()
