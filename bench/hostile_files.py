#!/usr/bin/env python3
"""The real program on the largest outside files it accepts: time to its window, time from the
close to the end, and peak memory, next to a start with an ordinary settings file.

Cases: settings files of 16 MB holding [Params] and blank lines, short lines or only [Params]
headers, and a compiled translation whose 3,000,001-slot hash table names its one string in
every slot. Without a DISPLAY it runs itself under xvfb-run with openbox."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from soak import load_session_module

HERE = Path(__file__).resolve().parent
FILE_BYTES = 16 * 1000 * 1000


def repeated(head, piece):
    count = (FILE_BYTES - len(head)) // len(piece)
    return head + piece * count


def full_hash_table_mo(slots):
    strings_at = 28 + 16 + slots * 4
    header = struct.pack("<7I", 0x950412DE, 0, 1, 28, 36, slots, 44)
    tables = struct.pack("<4I", 5, strings_at, 6, strings_at + 6)
    return header + tables + struct.pack("<I", 1) * slots + b"&File\0&Datei\0"


SETTINGS_CASES = {
    "ordinary settings file": b"[Params]\nRadioButton_Seg15_Checked=1\n",
    "16 MB of blank lines": repeated(b"[Params]\n", b"\n"),
    "16 MB of short lines": repeated(b"[Params]\n", b"a\n"),
    "16 MB of [Params] headers": repeated(b"", b"[Params]\n"),
}


def measure(session, executable, config_home, env=None):
    """Seconds to the window, seconds from the close to the end, peak resident MiB, status.
    GNU time reports the peak: it is the program's own, unlike a figure taken by the parent,
    which a child may inherit across its exec."""
    app = session.Tavik(str(executable), config_home=config_home, env=env)
    with tempfile.NamedTemporaryFile(mode="r") as peak_file:
        started = time.monotonic()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak_file.name,
                                    app.executable], env=app.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # The only program on this display: its window is found by its title alone.
        windows = session.wait_until(lambda: session.find_windows("^Tavik$"), timeout=120,
                                     interval=0.02)
        shown = time.monotonic() - started
        if not windows:
            process.kill()
            return shown, 0.0, 0.0, "no window"
        app.window = windows[0]
        app.close_with_window_manager()
        closed = time.monotonic()
        status = process.wait()
        ended = time.monotonic() - closed
        return shown, ended, int(peak_file.read().strip() or 0) / 1024, status


def run(args):
    session = load_session_module()
    tavik = (args.tavik or args.build / "src" / "app" / "tavik").resolve()
    if not tavik.is_file():
        sys.exit(f"missing {tavik}: build the program first")
    print(f"{tavik}\nload average {os.getloadavg()[0]:.2f}")
    print(f"{'case':40} {'to window':>10} {'close to end':>13} {'peak':>10} status")
    with session.WindowManager():
        for name, content in SETTINGS_CASES.items():
            for run_number in range(args.runs):
                home = tempfile.mkdtemp(prefix="tavik-bench-")
                try:
                    os.makedirs(os.path.join(home, "tavik"))
                    with open(os.path.join(home, "tavik", "config.ini"), "wb") as f:
                        f.write(content)
                    shown, ended, peak, status = measure(session, tavik, home)
                finally:
                    shutil.rmtree(home, ignore_errors=True)
                print(f"{name:40} {shown:9.2f}s {ended:12.2f}s {peak:7.1f} MiB {status}",
                      flush=True)

        folder = tempfile.mkdtemp(prefix="tavik-bench-")
        try:
            copy = os.path.join(folder, "tavik")
            shutil.copy(tavik, copy)
            catalogue = os.path.join(folder, "locale", "de", "LC_MESSAGES", "tavik.mo")
            os.makedirs(os.path.dirname(catalogue))
            with open(catalogue, "wb") as f:
                f.write(full_hash_table_mo(3000001))
            for run_number in range(args.runs):
                home = tempfile.mkdtemp(prefix="tavik-bench-", dir=folder)
                shown, ended, peak, status = measure(session, copy, home,
                                                     {"LANG": "de_DE.UTF-8"})
                print(f"{'3,000,001-slot hash table, LANG=de':40} {shown:9.2f}s {ended:12.2f}s "
                      f"{peak:7.1f} MiB {status}", flush=True)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=HERE.parent / "build-bench")
    parser.add_argument("--tavik", type=Path, help="the program (default: in the build folder)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each case")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and not args.inner:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -dpi 96 -noreset", sys.executable,
                   __file__, "--inner", "--runs", str(args.runs), "--build", str(args.build)]
        if args.tavik:
            command += ["--tavik", str(args.tavik)]
        sys.exit(subprocess.call(command))
    run(args)


if __name__ == "__main__":
    main()
