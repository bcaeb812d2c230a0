"""The file rules of tavik-font, run as a user runs it: two font adds at once each keep their
line, an output to /dev/stdout appends to what the shell opened, any legal file name can be
written, no output replaces a file the command reads or Tavik's own settings file, and an add
through a link to nothing makes the file the link names.
Usage: file_rules.py TAVIK_FONT"""

import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None


class FileRules(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavik-file-rules-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.config = os.path.join(self.folder, "config")
        self.env = dict(os.environ, XDG_CONFIG_HOME=self.config,
                        HOME=os.path.join(self.folder, "home"))

    def path(self, name):
        return os.path.join(self.folder, name)

    def start(self, *arguments, stdout=subprocess.PIPE):
        return subprocess.Popen([PROGRAM, *arguments], env=self.env, cwd=self.folder,
                                stdout=stdout, stderr=subprocess.PIPE)

    def run_font(self, *arguments, stdout=subprocess.PIPE):
        process = self.start(*arguments, stdout=stdout)
        out, err = process.communicate(timeout=60)
        return process.returncode, (out or b"").decode(), err.decode()

    def test_two_adds_at_once_keep_both_lines(self):
        pairs = 100
        started = time.monotonic()
        runs = []
        for pair in range(pairs):
            font = self.path(f"pair{pair}.font")
            for character in ("x", "y"):
                runs.append(self.start("font", "add", "--font", font, "--kind", "8", character,
                                       "--segments", "B C", stdout=subprocess.DEVNULL))
        failures = [run.communicate(timeout=120)[1] for run in runs if run.wait() != 0]
        self.assertEqual(failures, [])
        lost = [pair for pair in range(pairs)
                if sorted(line.split(" ")[0] for line in open(self.path(f"pair{pair}.font"))
                          if " = " in line) != ["x", "y"]]
        self.assertEqual(lost, [], "pairs that lost a line")
        leftovers = [name for name in os.listdir(self.folder) if not name.endswith(".font")]
        self.assertEqual(leftovers, [], "no temporary file left")
        print(f"{pairs} pairs of font add at once: {time.monotonic() - started:.1f} s",
              file=sys.stderr)

    def test_a_lock_held_too_long_stops_the_add_in_one_line(self):
        font = self.path("held.font")
        with open(font, "w") as written:
            written.write("kinds 8\nx = B C\n")
        with open(font) as holder:
            fcntl.flock(holder, fcntl.LOCK_EX)
            started = time.monotonic()
            status, out, err = self.run_font("font", "add", "--font", font, "--kind", "8", "y",
                                             "--segments", "E F")
            waited = time.monotonic() - started
        self.assertEqual((status, out), (2, ""))
        self.assertEqual(err, f'tavik-font: cannot change the font "{font}": another program '
                              "kept it locked for 5 seconds; nothing was changed\n")
        self.assertGreater(waited, 4)
        with open(font) as kept:
            self.assertEqual(kept.read(), "kinds 8\nx = B C\n")

    def test_an_output_to_standard_output_appends_to_the_shells_file(self):
        log = self.path("log")
        with open(log, "w") as earlier:
            earlier.write("earlier line\n")
        for name in ("/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"):
            with open(log, "ab") as appended:  # the shell's ">> log"
                status, _, err = self.run_font("export", "--kind", "8", "--set", "digits",
                                               "--format", "hex", "--output", name,
                                               stdout=appended)
            self.assertEqual((status, err), (0, ""), name)
        with open(log) as written:
            lines = written.read().splitlines()
        self.assertEqual(lines[0], "earlier line")
        self.assertEqual(len(lines), 1 + 3 * 10)

    def test_any_legal_name_is_written(self):
        for length in (242, 250, 255):
            name = "n" * length
            for exists in (False, True):
                if exists:
                    with open(self.path(name), "w") as old:
                        old.write("old")
                status, _, err = self.run_font("export", "--kind", "8", "--format", "hex",
                                               "--output", name)
                self.assertEqual((status, err), (0, ""), (length, exists))
                with open(self.path(name)) as written:
                    self.assertTrue(written.read().startswith("0x"))
                os.remove(self.path(name))

    def test_no_output_replaces_a_file_read_nor_tavik_settings(self):
        font = self.path("mine.font")
        frames = self.path("frames.txt")
        settings = os.path.join(self.config, "tavik", "config.ini")
        os.makedirs(os.path.dirname(settings))
        with open(font, "w") as written:
            written.write("kinds 8\nU+00B0 = A1 B F G1\n")
        with open(frames, "w") as written:
            written.write("12\n34\n")
        os.symlink("mine.font", self.path("link.font"))
        cases = [
            (["export", "--kind", "8", "--font", font, "--output", font],
             font, "it is the font file this command reads"),
            (["export", "--kind", "8", "--font", font, "--output", self.path("link.font")],
             self.path("link.font"), "it is the font file this command reads"),
            (["text", "--kind", "8", "--digits", "2", "--frames", frames, "--output", frames],
             frames, "it is the frames file this command reads"),
            (["sheet", "--kind", "8", "--chars", "8", "--output", settings + ".svg"],
             None, None),
            (["export", "--kind", "8", "--output", settings],
             settings, "it is Tavik's own settings file"),
        ]
        for arguments, refused, reason in cases:
            status, out, err = self.run_font(*arguments)
            if refused is None:
                self.assertEqual(status, 0, err)
                continue
            self.assertEqual((status, out), (2, ""), arguments)
            self.assertEqual(err, f'tavik-font: cannot write "{refused}": {reason}\n')
        with open(font) as kept:
            self.assertEqual(kept.read(), "kinds 8\nU+00B0 = A1 B F G1\n")
        with open(frames) as kept:
            self.assertEqual(kept.read(), "12\n34\n")
        self.assertFalse(os.path.exists(settings))

    def test_an_add_through_a_link_to_nothing_makes_the_file_it_names(self):
        os.symlink("made.font", self.path("link.font"))
        status, _, err = self.run_font("font", "add", "--font", self.path("link.font"),
                                       "--kind", "8", "x", "--segments", "B C")
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(os.path.islink(self.path("link.font")))
        with open(self.path("made.font")) as made:
            self.assertEqual(made.read(), "kinds 7 8\nx = B C\n")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
