#!/usr/bin/env python3
"""Soak run: Tavik driven with real X input for many minutes, watched for stalls and growth.

Starts the program with a fresh, empty settings folder and the soak probe preloaded (it counts
the ticks of the program's own 100 ms timer), then for the whole run sends pointer and key
input several times a second: clicks on segments of the picture, switches of the display kind,
and select-all plus a digit or two typed into a pin edit. About every 10 s it checks that the
program still answers (clicking the code word copies text starting with "0x" within a few
seconds and the tick count has moved on) and samples VmRSS and VmHWM from /proc.

The first sample, 10 s in, is the baseline: by then the window, fonts and the first round of
every kind of input have been through the program, so later growth is what a long session
adds. Exit status is 1 when the program died, stopped answering, or its resident set or peak
grew by 1 MiB or more; 0 otherwise. Without a DISPLAY it runs itself under xvfb-run.
"""
import argparse
import importlib.util
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
XVFB_ARGS = "-screen 0 1280x1024x24 -dpi 96 -noreset"
CHECK_EVERY_S = 10.0
ANSWER_WITHIN_S = 5.0
ACTION_PAUSE_S = 0.15
GROWTH_LIMIT_KIB = 1024

# Client-area positions of the controls.
KIND_LEFTS = {7: 1, 8: 43, 15: 85, 16: 126, 17: 169, 18: 215}
KIND_TOP = 25 + 12
PIN_EDIT_A1 = (392 + 20, 80 + 16 + 12)
# Points inside segments, in picture coordinates.
SEGMENT_POINTS = [(165, 90), (100, 40), (35, 190), (175, 239)]


def load_session_module():
    path = HERE.parent / "tests" / "e2e" / "tavik_session.py"
    spec = importlib.util.spec_from_file_location("tavik_session", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=10.0, help="length of the run")
    parser.add_argument("--build", type=Path, default=HERE.parent / "build-bench",
                        help="build folder holding src/app/tavik and bench/ (default: %(default)s)")
    parser.add_argument("--tavik", type=Path,
                        help="the program to soak (default: src/app/tavik in the build folder)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the input sequence")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    return parser.parse_args()


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def memory_kib(pid):
    """VmRSS and VmHWM of a process, in KiB."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(value.split()[0])
    return values["VmRSS"], values["VmHWM"]


def read_ticks(path):
    try:
        with open(path) as f:
            return int(f.read().strip() or 0)
    except (FileNotFoundError, ValueError):
        return 0


class Driver:
    """Sends one user action at a time to the program's window."""

    def __init__(self, session, app, rng):
        self.session = session
        self.app = app
        self.rng = rng
        self.actions = 0

    def click_segment(self):
        px, py = self.rng.choice(SEGMENT_POINTS)
        self.app.click_picture(px, py)
        self.actions += 1

    def switch_kind(self):
        left = KIND_LEFTS[self.rng.choice(list(KIND_LEFTS))]
        self.app.click_client(392 + left + 6, KIND_TOP)
        self.actions += 1

    def type_pin(self):
        self.app.click_client(*PIN_EDIT_A1)
        digits = str(self.rng.randint(0, 99 if self.rng.random() < 0.5 else 9))
        self.session.run("xdotool", "key", "ctrl+a")
        self.session.run("xdotool", "type", "--delay", "20", digits)
        # Click, select-all and the typing are three separate things a user does.
        self.actions += 3

    def step(self):
        self.rng.choice([self.click_segment, self.click_segment, self.switch_kind,
                         self.type_pin])()


def check_answers(app):
    """True when clicking the code word copies a code within the allowed time."""
    started = time.monotonic()
    try:
        text = app.copy_code()
    except Exception as error:  # a missing box is a failed check, not the end of the run
        print(f"  check failed: {error}", flush=True)
        return False
    elapsed = time.monotonic() - started
    if not text.startswith("0x") or elapsed > ANSWER_WITHIN_S:
        print(f"  check failed: got {text[:20]!r} after {elapsed:.1f} s", flush=True)
        return False
    return True


def soak(args):
    session = load_session_module()
    build = args.build.resolve()
    tavik = (args.tavik or build / "src" / "app" / "tavik").resolve()
    probe = build / "bench" / "tavik_soak_probe.so"
    for needed in (tavik, probe):
        if not needed.is_file():
            sys.exit(f"missing {needed}: build with -DTAVIK_BUILD_BENCH=ON")
    scratch = tempfile.mkdtemp(prefix="tavik-soak-")
    tick_file = os.path.join(scratch, "ticks")
    config_home = os.path.join(scratch, "config")
    os.mkdir(config_home)
    print(f"load average at start: {load_average()}", flush=True)

    rng = random.Random(args.seed)
    checks_passed = checks_failed = 0
    died = False
    start_memory = end_memory = None
    ticks = 0
    with session.WindowManager():
        app = session.Tavik(str(tavik), config_home=config_home,
                            env={"LD_PRELOAD": str(probe), "SOAK_PROBE_FILE": tick_file})
        launched = time.monotonic()
        app.start()
        driver = Driver(session, app, rng)
        pid = app.process.pid
        began = time.monotonic()
        end = began + args.minutes * 60.0
        next_check = began + CHECK_EVERY_S
        last_ticks = read_ticks(tick_file)
        try:
            while time.monotonic() < end:
                if app.process.poll() is not None:
                    died = True
                    break
                try:
                    driver.step()
                except subprocess.CalledProcessError as error:
                    print(f"  input failed: {error}", flush=True)
                time.sleep(ACTION_PAUSE_S)
                if time.monotonic() >= next_check:
                    next_check += CHECK_EVERY_S
                    answered = check_answers(app)
                    ticks = read_ticks(tick_file)
                    if ticks <= last_ticks:
                        print(f"  check failed: tick count stuck at {ticks}", flush=True)
                        answered = False
                    last_ticks = ticks
                    if app.process.poll() is not None:
                        died = True
                        break
                    if answered:
                        checks_passed += 1
                    else:
                        checks_failed += 1
                    memory = memory_kib(pid)
                    if start_memory is None:
                        start_memory = memory
                    end_memory = memory
                    minute = (time.monotonic() - began) / 60.0
                    print(f"{minute:5.1f} min  ticks {ticks}  actions {driver.actions}  "
                          f"VmRSS {memory[0]} KiB  VmHWM {memory[1]} KiB", flush=True)
            if not died and app.process.poll() is None:
                end_memory = memory_kib(pid)
            else:
                died = True
        finally:
            ran_s = time.monotonic() - began
            alive_s = time.monotonic() - launched
            ticks = read_ticks(tick_file)
            stderr = app.stderr() if app.process else ""
            app.stop()
            shutil.rmtree(scratch, ignore_errors=True)

    print()
    print(f"minutes run:          {ran_s / 60.0:.2f}")
    print(f"ticks counted:        {ticks} (expected about {alive_s * 10:.0f}, "
          f"600 per minute; counted in steps of 10)")
    print(f"input actions sent:   {driver.actions}")
    print(f"answer checks:        {checks_passed} passed, {checks_failed} failed")
    failed = died or checks_failed > 0
    if died:
        print("the program died" + (f"; its stderr:\n{stderr}" if stderr else ""))
    if start_memory and end_memory:
        rss_growth = end_memory[0] - start_memory[0]
        hwm_growth = end_memory[1] - start_memory[1]
        print(f"VmRSS start/end:      {start_memory[0]} / {end_memory[0]} KiB "
              f"(growth {rss_growth:+d} KiB)")
        print(f"VmHWM start/end:      {start_memory[1]} / {end_memory[1]} KiB "
              f"(growth {hwm_growth:+d} KiB)")
        small = rss_growth < GROWTH_LIMIT_KIB and hwm_growth < GROWTH_LIMIT_KIB
        print(f"growth < 1 MiB:       {'yes' if small else 'NO'}")
        failed = failed or not small
    else:
        print("no memory samples taken (run shorter than one check period?)")
        failed = True
    print(f"load average at end:  {load_average()}")
    print("result:               " + ("FAILED" if failed else "passed"))
    return 1 if failed else 0


def main():
    args = parse_arguments()
    if args.inner or os.environ.get("DISPLAY"):
        sys.exit(soak(args))
    if shutil.which("xvfb-run") is None:
        sys.exit("no DISPLAY and no xvfb-run: install xvfb")
    command = ["xvfb-run", "--auto-servernum", f"--server-args={XVFB_ARGS}",
               sys.executable, str(Path(__file__).resolve()), *sys.argv[1:], "--inner"]
    sys.exit(subprocess.run(command).returncode)


if __name__ == "__main__":
    main()
