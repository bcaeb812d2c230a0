#!/usr/bin/env python3
"""Start-up, memory and idle cost of Tavik next to a bare GTK 2 window.

Starts the program and the reference window (one window, one label, one 100 ms timer) by
turns, each on the same X display with a fresh, empty settings folder, and measures:

  first tick   exec to the end of the first tick of the program's own 100 ms timer, stamped
               by the preloaded probe (a first tick comes at least 100 ms after its timer is
               armed, so both figures include that wait);
  timer armed  exec to the moment that timer was armed;
  first paint  exec to the end of the first expose event handled (the window on screen);
  peak RSS     VmHWM from /proc/<pid>/status after the idle period, and the anonymous part
               of the resident set (RssAnon), which unlike shared library pages is the
               program's own;
  idle CPU     utime+stime from /proc/<pid>/stat over the idle period, ticking 10 times a
               second; also the same from the scheduler's nanosecond counters, which the
               10 ms steps of utime+stime blur, and the X server's CPU over the same period.

Prints every run, then the medians side by side with the ratio Tavik/reference. Without a
DISPLAY (or with --own-display) it runs itself under xvfb-run; --wm openbox starts a window
manager first, as on a desktop.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
XVFB_ARGS = "-screen 0 1280x1024x24 -dpi 96"

# Metric key, heading, unit, target ratio (None: shown for information).
METRICS = [
    ("first_tick_ms", "exec to first tick", "ms", 1.2),
    ("armed_ms", "exec to timer armed", "ms", None),
    ("tick_ms", "first tick itself", "ms", None),
    ("paint_ms", "exec to first paint", "ms", None),
    ("hwm_kib", "peak RSS (VmHWM)", "KiB", 1.2),
    ("anon_kib", "RssAnon", "KiB", None),
    ("cpu_ms", "idle CPU utime+stime", "ms", 1.5),
    ("sched_cpu_ms", "idle CPU (schedstat)", "ms", None),
    ("xserver_cpu_ms", "X server CPU meanwhile", "ms", None),
]


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=HERE.parent / "build-bench",
                        help="build folder holding src/app/tavik and bench/ (default: %(default)s)")
    parser.add_argument("--tavik", type=Path,
                        help="the program to measure (default: src/app/tavik in the build folder)")
    parser.add_argument("--runs", type=int, default=10, help="runs of each program")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds after the first tick before the idle period starts")
    parser.add_argument("--wm", choices=["none", "openbox"], default="openbox")
    parser.add_argument("--own-display", action="store_true",
                        help="always start a private Xvfb, even when DISPLAY is set")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    return parser.parse_args()


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def process_cpu_ms(pid):
    """utime+stime of the whole process, in ms (10 ms steps)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is field 3 (state); utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) * 1000.0 / CLOCK_TICKS


def scheduler_cpu_ms(pid):
    """Time on CPU of all the process's threads from the scheduler, in ms."""
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, IndexError, ValueError):
            pass  # a thread that ended meanwhile
    return total / 1e6


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"{key} missing from /proc/{pid}/status")


def find_x_server():
    """Pid of the Xvfb serving DISPLAY, or None."""
    display = os.environ.get("DISPLAY", "")
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            argv = (entry / "cmdline").read_bytes().split(b"\0")
        except OSError:
            continue
        if argv and argv[0].endswith(b"Xvfb") and display.encode() in argv[1:3]:
            return int(entry.name)
    return None


def measure(executable, probe, options, x_server):
    work = Path(tempfile.mkdtemp(prefix="tavik-startup-"))
    probe_prefix = work / "probe"
    tick_file = work / "probe.tick"
    paint_file = work / "probe.paint"
    config_home = work / "config"
    config_home.mkdir()
    env = dict(os.environ, XDG_CONFIG_HOME=str(config_home), LD_PRELOAD=str(probe),
               STARTUP_PROBE_PREFIX=str(probe_prefix))
    log = open(work / "output", "w")
    start_ns = time.monotonic_ns()  # the same clock as the probe's stamps
    process = subprocess.Popen([str(executable)], env=env, stdout=log, stderr=log)
    try:
        deadline = time.monotonic() + 20
        while not (tick_file.exists() and paint_file.exists()):
            if process.poll() is not None:
                raise RuntimeError(f"{executable.name} ended with {process.returncode} before its "
                                   f"first tick: {(work / 'output').read_text().strip()}")
            if time.monotonic() > deadline:
                raise RuntimeError(f"{executable.name}: no tick of its 100 ms timer and first "
                                   "paint within 20 s")
            time.sleep(0.002)
        armed_ns, tick_start_ns, tick_end_ns = map(int, tick_file.read_text().split())
        _, paint_end_ns = map(int, paint_file.read_text().split())
        time.sleep(options.settle)
        cpu_before = process_cpu_ms(process.pid)
        sched_before = scheduler_cpu_ms(process.pid)
        x_before = process_cpu_ms(x_server) if x_server else None
        time.sleep(options.idle)
        cpu_after = process_cpu_ms(process.pid)
        sched_after = scheduler_cpu_ms(process.pid)
        x_after = process_cpu_ms(x_server) if x_server else None
        if process.poll() is not None:
            raise RuntimeError(f"{executable.name} ended during the idle period")
        return {
            "first_tick_ms": (tick_end_ns - start_ns) / 1e6,
            "armed_ms": (armed_ns - start_ns) / 1e6,
            "tick_ms": (tick_end_ns - tick_start_ns) / 1e6,
            "paint_ms": (paint_end_ns - start_ns) / 1e6,
            "hwm_kib": status_kib(process.pid, "VmHWM"),
            "anon_kib": status_kib(process.pid, "RssAnon"),
            "cpu_ms": cpu_after - cpu_before,
            "sched_cpu_ms": sched_after - sched_before,
            "xserver_cpu_ms": (x_after - x_before) if x_server else float("nan"),
        }
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        log.close()
        shutil.rmtree(work, ignore_errors=True)


def start_window_manager(kind):
    if kind == "none":
        return None
    manager = subprocess.Popen([kind], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Ready once it has claimed the screen: the root window then names its check window.
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                capture_output=True, text=True)
        if "window id" in result.stdout:
            return manager
        time.sleep(0.05)
    manager.terminate()
    raise RuntimeError(f"{kind} did not take the screen within 30 s")


def format_value(value):
    return f"{value:10.1f}" if value == value else f"{'-':>10}"


def report(results, names):
    print()
    print(f"medians of {len(results[names[0]])} runs each")
    print(f"{'':26}{names[0]:>10}{names[1]:>10}{'ratio':>9}{'target':>8}")
    misses = 0
    for key, heading, unit, target in METRICS:
        reference = statistics.median(r[key] for r in results[names[0]])
        tavik = statistics.median(r[key] for r in results[names[1]])
        ratio = tavik / reference if reference > 0 else float("nan")
        verdict = ""
        if target is not None and ratio != ratio:
            verdict = "  (no reference figure to compare with)"
        elif target is not None:
            met = ratio <= target
            misses += 0 if met else 1
            verdict = f"  <= {target}x {'met' if met else 'MISSED'}"
        print(f"{heading + ' (' + unit + ')':26}{format_value(reference)}{format_value(tavik)}"
              f"{ratio:8.3f}x{verdict}")
    return misses


def run_inner(options):
    build = options.build.resolve()
    programs = {
        "reference": build / "bench" / "tavik_reference_window",
        "tavik": options.tavik.resolve() if options.tavik else build / "src" / "app" / "tavik",
    }
    probe = build / "bench" / "tavik_startup_probe.so"
    for path in [probe, *programs.values()]:
        if not path.exists():
            sys.exit(f"{path} is missing: build with -DTAVIK_BUILD_BENCH=ON first")
    manager = start_window_manager(options.wm)
    x_server = find_x_server()
    try:
        print(f"display {os.environ.get('DISPLAY')}, window manager: {options.wm}, "
              f"load average {load_average()}")
        results = {name: [] for name in programs}
        # By turns, so a change in the machine's load falls on both alike.
        for run in range(options.runs):
            for name, executable in programs.items():
                r = measure(executable, probe, options, x_server)
                results[name].append(r)
                print(f"run {run + 1:2} {name:9} first tick {r['first_tick_ms']:6.1f} ms "
                      f"(armed {r['armed_ms']:5.1f}, tick {r['tick_ms']:5.2f}), "
                      f"paint {r['paint_ms']:6.1f} ms  "
                      f"VmHWM {r['hwm_kib']:6} KiB  idle CPU {r['cpu_ms']:5.0f} ms "
                      f"(sched {r['sched_cpu_ms']:6.1f}, X {r['xserver_cpu_ms']:5.0f})",
                      flush=True)
        misses = report(results, list(programs))
        print(f"load average at the end {load_average()}")
        return 0 if misses == 0 else 2
    finally:
        if manager is not None:
            manager.terminate()
            manager.wait()


def main():
    options = parse_arguments()
    if options.inner or (os.environ.get("DISPLAY") and not options.own_display):
        return run_inner(options)
    if shutil.which("xvfb-run") is None:
        sys.exit("no DISPLAY and no xvfb-run: install xvfb")
    arguments = [a for a in sys.argv[1:] if a != "--own-display"]
    command = ["xvfb-run", "--auto-servernum", f"--server-args={XVFB_ARGS}",
               sys.executable, str(Path(__file__).resolve()), "--inner", *arguments]
    return subprocess.call(command)


if __name__ == "__main__":
    sys.exit(main())
