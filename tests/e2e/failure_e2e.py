"""Failures injected around the settings file and the version record, end to end. Whatever
happens to config.ini (a full disk, a read-only folder, a folder that vanished, a folder or a
link where the file was, rubbish inside), the program starts with what it can read, ends
normally, says what failed in one line on stderr, and the old file is either whole or replaced
whole by the new one, with no temporary file left beside it."""

import errno
import os
import random
import shutil
import stat
import tempfile
import time
import unittest

from settings_e2e import FIRST_RUN_LINES
from tavik_session import Tavik, find_windows, run, wait_until

EXECUTABLE = None


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_lines(path):
    return read_bytes(path).decode("utf-8", "replace").splitlines()


def close_and_wait(app):
    app.close_with_window_manager()
    return app.wait_exit(timeout=20)


def stderr_lines(app):
    return app.stderr().strip().splitlines()


def fill_up(folder):
    """Writes a file into `folder` until its file system has no room left."""
    with open(os.path.join(folder, "filler"), "wb", buffering=0) as filler:
        chunk = b"\0" * 4096
        try:
            while True:
                filler.write(chunk)
        except OSError as error:
            if error.errno != errno.ENOSPC:
                raise


class Case(unittest.TestCase):
    def start(self, app):
        self.addCleanup(app.stop)
        return app.start()

    def mount(self, *args):
        """Mounts (the last argument is the mount point) or skips the test: mounting needs root
        with the right to mount, which a container may withhold."""
        if os.geteuid() != 0:
            raise unittest.SkipTest("mounting a file system needs root; run as root to test it")
        result = run("mount", *args, check=False)
        if result.returncode != 0:
            raise unittest.SkipTest(f"cannot mount here: {result.stderr.strip()}")
        # Lazy, so that a failed test whose program still holds the folder cannot block it.
        self.addCleanup(run, "umount", "-l", args[-1], check=False)

    def assert_one_problem_line(self, app, *words):
        lines = stderr_lines(app)
        self.assertEqual(len(lines), 1, app.stderr())
        self.assertTrue(lines[0].startswith("tavik: "), lines[0])
        for word in words:
            self.assertIn(word, lines[0])

    def assert_nothing_beside(self, folder, *names):
        """Only `names` in `folder`: in particular no temporary file of a failed save."""
        self.assertEqual(sorted(os.listdir(folder)), sorted(names))


class SettingsFolderFailures(Case):
    def test_a_full_disk_keeps_the_old_file_whole_and_leaves_no_temporary_file(self):
        app = Tavik(EXECUTABLE)
        folder = os.path.dirname(app.settings_file)
        os.makedirs(folder)
        self.mount("-t", "tmpfs", "-o", "size=64k,mode=0700", "tmpfs", folder)
        old = b"[Params]\nRadioButton_Seg15_Checked=1\n"
        write_bytes(app.settings_file, old)
        fill_up(folder)

        self.start(app)
        self.assertEqual(app.copy_code(), "0x0000")  # the old file was read
        self.assertEqual(app.stderr(), "")
        self.assertEqual(close_and_wait(app), 0)
        self.assert_one_problem_line(app, "settings not saved", app.settings_file)
        self.assertEqual(read_bytes(app.settings_file), old)
        self.assert_nothing_beside(folder, "config.ini", "filler")

    def make_read_only(self, folder):
        """Makes `folder` read-only for the program, also when it runs as root, who passes every
        permission check: then the folder becomes a read-only mount of itself."""
        if os.geteuid() != 0:
            os.chmod(folder, 0o555)
            self.addCleanup(os.chmod, folder, 0o755)
            return
        self.mount("--bind", folder, folder)
        result = run("mount", "-o", "remount,bind,ro", folder, check=False)
        if result.returncode != 0:
            raise unittest.SkipTest(f"cannot remount read-only here: {result.stderr.strip()}")

    def test_a_read_only_folder_keeps_the_old_file_and_the_program_ends_normally(self):
        app = Tavik(EXECUTABLE)
        folder = os.path.dirname(app.settings_file)
        old = b"[Params]\nRadioButton_CA_Checked=1\n"
        write_bytes(app.settings_file, old)
        self.make_read_only(folder)
        with self.assertRaises(OSError):  # the folder really refuses new files, to us too
            open(os.path.join(folder, "probe"), "wb").close()

        self.start(app)
        self.assertEqual(app.copy_code(), "0xFF")
        self.assertEqual(close_and_wait(app), 0)
        self.assert_one_problem_line(app, "settings not saved", app.settings_file)
        self.assertEqual(read_bytes(app.settings_file), old)
        self.assert_nothing_beside(folder, "config.ini")

    def test_a_read_only_file_is_not_replaced_and_the_exit_report_says_so(self):
        # Even root, who may write anything, leaves a file its owner made read-only alone.
        app = Tavik(EXECUTABLE)
        old = b"[Params]\nRadioButton_CA_Checked=1\n"
        write_bytes(app.settings_file, old)
        os.chmod(app.settings_file, 0o444)

        self.start(app)
        self.assertEqual(app.copy_code(), "0xFF")
        self.assertEqual(close_and_wait(app), 0)
        self.assert_one_problem_line(app, "settings not saved", app.settings_file, "read-only")
        self.assertEqual(read_bytes(app.settings_file), old)
        self.assertEqual(os.stat(app.settings_file).st_mode & 0o777, 0o444)

    def test_a_folder_removed_while_the_program_runs_is_made_again(self):
        for removed in ("the program's folder", "the whole configuration folder"):
            with self.subTest(removed=removed):
                app = Tavik(EXECUTABLE)
                write_bytes(app.settings_file, b"[Params]\nRadioButton_Seg15_Checked=1\n")
                self.start(app)
                self.assertEqual(app.copy_code(), "0x0000")
                folder = os.path.dirname(app.settings_file)
                shutil.rmtree(folder if removed == "the program's folder" else app.config_home)
                self.assertEqual(close_and_wait(app), 0)
                self.assertEqual(app.stderr(), "")
                lines = read_lines(app.settings_file)
                self.assertEqual(len(lines), len(FIRST_RUN_LINES))
                self.assertIn("RadioButton_Seg15_Checked=1", lines)
                self.assertIn("RadioButton_Seg8_Checked=0", lines)
                self.assert_nothing_beside(folder, "config.ini")

    def test_a_folder_where_the_file_was_is_left_alone(self):
        for made_before_start in (True, False):
            with self.subTest(made_before_start=made_before_start):
                app = Tavik(EXECUTABLE)
                write_bytes(app.settings_file, b"[Params]\nRadioButton_Seg15_Checked=1\n")

                def replace_by_folder():
                    os.remove(app.settings_file)
                    write_bytes(os.path.join(app.settings_file, "inside.txt"), b"keep me")

                if made_before_start:
                    replace_by_folder()
                self.start(app)
                self.assertEqual(app.copy_code(), "0x00" if made_before_start else "0x0000")
                if made_before_start:
                    self.assert_one_problem_line(app, "cannot read", "folder")
                else:
                    self.assertEqual(app.stderr(), "")
                    replace_by_folder()
                self.assertEqual(close_and_wait(app), 0)
                last = stderr_lines(app)[-1]
                self.assertEqual(len(stderr_lines(app)), 2 if made_before_start else 1)
                self.assertIn("settings not saved", last)
                self.assertIn("folder", last)
                self.assertEqual(os.listdir(app.settings_file), ["inside.txt"])
                self.assertEqual(read_bytes(os.path.join(app.settings_file, "inside.txt")),
                                 b"keep me")


class SettingsFileLinks(Case):
    def test_a_link_is_written_through_the_link_stays_and_its_target_is_replaced_whole(self):
        kept = b"[Other]\nkey=value\n\n[Params]\nRadioButton_Seg15_Checked=1\n"
        cases = [
            # (links from config.ini onwards, relative to the configuration home; target text)
            (["../kept/settings.ini"], kept),
            (["{home}/second-link", "kept/settings.ini"], kept),  # absolute, then relative
            (["../kept/not-yet.ini"], None),  # nothing there yet: the save creates it
        ]
        for links, text in cases:
            with self.subTest(links=links):
                app = Tavik(EXECUTABLE)
                home = app.config_home
                folder = os.path.dirname(app.settings_file)
                os.makedirs(folder)
                os.makedirs(os.path.join(home, "kept"))
                os.symlink(links[0].format(home=home), app.settings_file)
                if len(links) > 1:
                    os.symlink(links[1], os.path.join(home, "second-link"))
                target = os.path.join(home, "kept", os.path.basename(links[-1]))
                if text is not None:
                    write_bytes(target, text)
                    os.chmod(target, 0o600)

                self.start(app)
                self.assertEqual(app.copy_code(), "0x0000" if text else "0x00")
                self.assertEqual(close_and_wait(app), 0)
                self.assertEqual(app.stderr(), "")
                self.assertEqual(os.readlink(app.settings_file), links[0].format(home=home))
                lines = read_lines(target)
                if text is None:
                    self.assertEqual(lines, FIRST_RUN_LINES)
                else:
                    self.assertEqual(lines[:4], ["[Other]", "key=value", "", "[Params]"])
                    self.assertEqual(len(lines), 4 + 27)
                    self.assertIn("RadioButton_Seg15_Checked=1", lines)
                    self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)
                self.assert_nothing_beside(os.path.dirname(target), os.path.basename(target))
                self.assert_nothing_beside(folder, "config.ini")

    def test_a_link_to_something_that_is_no_file_is_neither_read_nor_replaced(self):
        # A FIFO would block a reader until someone writes into it; a device never ends.
        for kind in ("fifo", "device"):
            with self.subTest(kind=kind):
                app = Tavik(EXECUTABLE)
                os.makedirs(os.path.dirname(app.settings_file))
                if kind == "fifo":
                    target = os.path.join(app.config_home, "pipe")
                    os.mkfifo(target)
                elif os.path.exists("/dev/full"):
                    target = "/dev/full"
                else:
                    self.skipTest("no /dev/full on this machine")
                os.symlink(target, app.settings_file)
                kind_before = stat.S_IFMT(os.stat(target).st_mode)

                started = time.monotonic()
                self.start(app)
                self.assertLess(time.monotonic() - started, 10)
                self.assertEqual(app.copy_code(), "0x00")
                self.assert_one_problem_line(app, "cannot read", "not a regular file")
                self.assertEqual(close_and_wait(app), 0)
                self.assertEqual(len(stderr_lines(app)), 2, app.stderr())
                self.assertIn("settings not saved", stderr_lines(app)[1])
                self.assertEqual(os.readlink(app.settings_file), target)
                self.assertEqual(stat.S_IFMT(os.stat(target).st_mode), kind_before)


class SettingsFileContents(Case):
    def test_ten_megabytes_of_random_bytes_start_with_the_defaults_and_are_kept_whole(self):
        app = Tavik(EXECUTABLE)
        self.addCleanup(shutil.rmtree, app.config_home, ignore_errors=True)
        junk = random.Random(20240722).randbytes(10 * 1024 * 1024)
        write_bytes(app.settings_file, junk)
        self.start(app)
        self.assertEqual(app.copy_code(), "0x00")
        self.assertEqual(app.stderr(), "")
        self.assertEqual(close_and_wait(app), 0)
        self.assertEqual(app.stderr(), "")

        # Every line comes back, each ended by LF alone (CR LF, LF and a CR alone all end a
        # line), then the new section.
        kept = junk.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
        if not kept.endswith(b"\n"):
            kept += b"\n"
        written = read_bytes(app.settings_file)
        self.assertEqual(written[:len(kept)], kept)
        added = written[len(kept):].decode().splitlines()
        self.assertEqual(added[-len(FIRST_RUN_LINES):], FIRST_RUN_LINES)
        self.assertIn(added[:-len(FIRST_RUN_LINES)], ([], [""]))
        self.assert_nothing_beside(os.path.dirname(app.settings_file), "config.ini")

    def test_texts_that_are_not_utf8_are_skipped_with_one_line_and_the_rest_applies(self):
        app = Tavik(EXECUTABLE)
        write_bytes(app.settings_file,
                    b"[Params]\nEdit_A1_Text=\xff3\nEdit_A2_Text=9\nEdit_C_Text=6\x005\n"
                    b"CheckBox_Labels_Checked=\xff\nRadioButton_CA_Checked=1\n"
                    b"[Other]\nname=\xc3\x28\n")
        self.start(app)
        self.assertEqual(app.copy_code(), "0xFF")
        self.assert_one_problem_line(app, "not UTF-8", "Edit_A1_Text, Edit_C_Text")
        self.assertEqual(close_and_wait(app), 0)
        self.assertEqual(len(stderr_lines(app)), 1, app.stderr())

        written = read_bytes(app.settings_file)
        lines = written.split(b"\n")
        # The edits kept their defaults, the good text and the state were applied, and the other
        # section comes back byte for byte.
        for line in (b"Edit_A1_Text=7", b"Edit_A2_Text=9", b"Edit_C_Text=5",
                     b"CheckBox_Labels_Checked=0", b"RadioButton_CA_Checked=1",
                     b"RadioButton_CC_Checked=0"):
            self.assertIn(line, lines)
        self.assertTrue(written.endswith(b"[Other]\nname=\xc3\x28\n"), written[-40:])


def damaged_copy(folder, damage):
    """A copy of the program whose version record is damaged in place by `damage`, which gets
    the file's bytes and where the record starts."""
    data = bytearray(read_bytes(EXECUTABLE))
    marker = "VS_VERSION_INFO".encode("utf-16-le")
    assert data.count(marker) == 1
    damage(data, data.find(marker) - 6)  # the key follows the block's three 16-bit words
    path = os.path.join(folder, "tavik")
    write_bytes(path, bytes(data))
    os.chmod(path, 0o755)
    return path


def rubbish(data, start):
    length = data[start] | data[start + 1] << 8
    data[start:start + length] = random.Random(7).randbytes(length)


def root_length_past_the_end(data, start):
    data[start:start + 2] = b"\xff\xff"


def product_name_entry_too_long(data, start):
    at = data.find("ProductName".encode("utf-16-le"), start) - 6
    data[at:at + 2] = b"\xff\xff"


class DamagedVersionRecord(Case):
    def test_the_program_starts_opens_about_and_ends_without_a_word(self):
        for damage in (rubbish, root_length_past_the_end, product_name_entry_too_long):
            with self.subTest(damage=damage.__name__):
                folder = tempfile.mkdtemp(prefix="tavik-record-")
                self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
                copy = damaged_copy(folder, damage)
                app = self.start(Tavik(copy))
                x, y = app.menu_bar_origin()
                run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
                time.sleep(0.3)
                run("xdotool", "key", "--delay", "60", "Right", "Down", "Return")
                self.assertTrue(wait_until(lambda: find_windows("^About$", app.process.pid), 5))
                self.assertEqual(close_and_wait(app), 0)
                self.assertEqual(app.stderr(), "")


if __name__ == "__main__":
    unittest.main()
