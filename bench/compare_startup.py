#!/usr/bin/env python3
"""Start-up, memory and CPU cost of Tavik next to a bare window of the same toolkit.

Starts the program and the reference window (one window, one label, one 100 ms timer, built
with the build's toolkit, GTK 2 or GTK 3) by turns, each on the same X display with a fresh,
empty settings folder, and measures:

  shown        exec to the end of the first event, from the first expose on, after which no
               event was waiting (GTK 2), or of the last frame painted before the main loop
               first fell idle (GTK 3): the first round of painting is through, the window is
               on screen;
  first paint  exec to the end of the first expose event handled;
  first tick   exec to the end of the first tick of the program's own 100 ms timer, stamped
               by the preloaded probe (a first tick comes at least 100 ms after its timer is
               armed, so both figures include that wait);
  peak RSS     VmHWM from /proc/<pid>/status after the idle period, and the anonymous part
               of the resident set (RssAnon), which unlike shared library pages is the
               program's own;
  idle CPU     the threads' scheduler time (nanoseconds) over the idle period, ticking 10
               times a second; also utime+stime, in 10 ms steps;
  per tick     that idle CPU divided by the ticks the probe counted meanwhile: what one live
               tick costs, with everything the event loop does around it;
  per click    the CPU over a stretch of one click every 100 ms (xdotool), divided by the
               clicks: for Tavik on a segment of the picture, so every click changes the
               picture and the code word; for the reference on its label.

Each round runs the reference, Tavik, Tavik once more with 18 segments and their names shown
(settings written before it starts), which gives the dearest tick, and the reference window
with --still, whose timer changes nothing: its tick is the floor, what waking every 100 ms
costs on this machine by itself. What one wake-up costs depends much on the machine (a virtual
one may charge several times a bare one's), so the ticks are also given above that floor.
Prints every run, then per metric the medians with their ranges, the ratio of the medians and
the range of the ratios of the rounds' pairs. Without a DISPLAY (or with --own-display) it runs
itself under xvfb-run; --wm openbox starts a window manager first, as on a desktop. --dpi gives
that private display another resolution, with the Xft.dpi resource a desktop session sets, so
that both programs scale to it.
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
XVFB_SCREEN = "-screen 0 1280x1024x24"

# Metric key, heading, unit, target, whether the target is a ratio to the reference (or a
# figure of Tavik's own), and which Tavik run the figure is taken from.
METRICS = [
    ("shown_ms", "exec to window shown", "ms", 1.1, True, "tavik"),
    ("paint_ms", "exec to first paint", "ms", None, True, "tavik"),
    ("first_tick_ms", "exec to first tick", "ms", None, True, "tavik"),
    ("hwm_kib", "peak RSS (VmHWM)", "KiB", 1.2, True, "tavik"),
    ("anon_kib", "RssAnon", "KiB", None, True, "tavik"),
    ("sched_cpu_ms", "idle CPU (schedstat)", "ms", 0.6, True, "tavik"),
    ("cpu_ms", "idle CPU utime+stime", "ms", None, True, "tavik"),
    ("tick_us", "CPU per tick, 8 segments", "us", 200, False, "tavik"),
    ("tick_us", "CPU per tick, 18 + names", "us", 250, False, "tavik18"),
    ("click_us", "CPU per click, 1 a tick", "us", 1.2, True, "tavik"),
    ("xserver_click_us", "X server CPU per click", "us", None, True, "tavik"),
]
CLICKS = 50
# Client-area geometry of the working window's 96-dpi design and a point inside segment A of the
# picture; the window scales them to the display's resolution.
CLIENT_HEIGHT = 310
PICTURE_POINT = (16 + 100, 16 + 40)
EIGHTEEN_WITH_NAMES = ("[Params]\nRadioButton_Seg8_Checked=0\nRadioButton_Seg18_Checked=1\n"
                       "CheckBox_Labels_Checked=1\n")


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=HERE.parent / "build-bench",
                        help="build folder holding src/app/tavik and bench/ (default: %(default)s)")
    parser.add_argument("--tavik", type=Path,
                        help="the program to measure (default: src/app/tavik in the build folder)")
    parser.add_argument("--runs", type=int, default=9, help="rounds of runs")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds after the first tick before the idle period starts")
    parser.add_argument("--wm", choices=["none", "openbox"], default="openbox")
    parser.add_argument("--dpi", type=int, default=96,
                        help="resolution of the private display (default: %(default)s)")
    parser.add_argument("--gtk-modules", default=None,
                        help="GTK_MODULES for both programs, e.g. gail:atk-bridge (default: "
                             "unset, as GTK loads none then)")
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


def window_of(pid):
    """The visible top-level window of a process and its geometry (x, y, width, height)."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                                "."], capture_output=True, text=True).stdout.split()
        if found:
            shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                                   capture_output=True, text=True).stdout
            values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
            return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
        time.sleep(0.05)
    raise RuntimeError(f"no visible window of process {pid}")


def click_point(name, geometry, dpi):
    x, y, width, height = geometry
    if name.startswith("tavik"):
        def scaled(design):
            return (2 * design * dpi + 96) // 192
        return (x + scaled(PICTURE_POINT[0]),
                y + height - scaled(CLIENT_HEIGHT) + scaled(PICTURE_POINT[1]))
    return x + width // 2, y + height // 2


def read_count(path):
    try:
        return int.from_bytes(path.read_bytes()[:8], sys.byteorder)
    except OSError:
        return 0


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


def measure(name, executable, probe, options, x_server, arguments=()):
    work = Path(tempfile.mkdtemp(prefix="tavik-startup-"))
    probe_prefix = work / "probe"
    tick_file = work / "probe.tick"
    paint_file = work / "probe.paint"
    shown_file = work / "probe.shown"
    count_file = work / "probe.count"
    config_home = work / "config"
    config_home.mkdir()
    if name == "tavik18":
        settings = config_home / executable.name.split(".")[0]
        settings.mkdir()
        (settings / "config.ini").write_text(EIGHTEEN_WITH_NAMES)
    env = dict(os.environ, XDG_CONFIG_HOME=str(config_home), LD_PRELOAD=str(probe),
               STARTUP_PROBE_PREFIX=str(probe_prefix))
    if options.gtk_modules:
        env["GTK_MODULES"] = options.gtk_modules
    log = open(work / "output", "w")
    start_ns = time.monotonic_ns()  # the same clock as the probe's stamps
    process = subprocess.Popen([str(executable), *arguments], env=env, stdout=log, stderr=log)
    try:
        deadline = time.monotonic() + 20
        # The floor is measured for its ticks alone: a window that never changes may end its
        # first round of painting on an event the probe does not see.
        awaited = [tick_file] if name == "floor" else [tick_file, paint_file, shown_file]
        while not all(path.exists() for path in awaited):
            if process.poll() is not None:
                raise RuntimeError(f"{executable.name} ended with {process.returncode} before its "
                                   f"first tick: {(work / 'output').read_text().strip()}")
            if time.monotonic() > deadline:
                raise RuntimeError(f"{executable.name}: no tick of its 100 ms timer and first "
                                   "paint within 20 s")
            time.sleep(0.002)
        armed_ns, tick_start_ns, tick_end_ns = map(int, tick_file.read_text().split())
        paint_end_ns = shown_end_ns = float("nan")
        if name != "floor":
            _, paint_end_ns = map(int, paint_file.read_text().split())
            _, shown_end_ns = map(int, shown_file.read_text().split())
        time.sleep(options.settle)
        cpu_before = process_cpu_ms(process.pid)
        sched_before = scheduler_cpu_ms(process.pid)
        ticks_before = read_count(count_file)
        x_before = process_cpu_ms(x_server) if x_server else None
        time.sleep(options.idle)
        cpu_after = process_cpu_ms(process.pid)
        sched_after = scheduler_cpu_ms(process.pid)
        ticks_after = read_count(count_file)
        x_after = process_cpu_ms(x_server) if x_server else None
        if process.poll() is not None:
            raise RuntimeError(f"{executable.name} ended during the idle period")
        click_us = xserver_click_us = float("nan")
        if name in ("reference", "tavik"):
            x, y = click_point(name, window_of(process.pid), options.dpi)
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
            time.sleep(0.3)
            click_before = scheduler_cpu_ms(process.pid)
            x_click_before = process_cpu_ms(x_server) if x_server else None
            subprocess.run(["xdotool", "click", "--repeat", str(CLICKS), "--delay", "100", "1"],
                           check=True)
            time.sleep(0.15)  # the last click's tick
            click_us = (scheduler_cpu_ms(process.pid) - click_before) * 1000 / CLICKS
            if x_server:
                xserver_click_us = (process_cpu_ms(x_server) - x_click_before) * 1000 / CLICKS
        ticks = ticks_after - ticks_before
        return {
            "shown_ms": (shown_end_ns - start_ns) / 1e6,
            "tick_us": (sched_after - sched_before) * 1000 / ticks if ticks > 0 else float("nan"),
            "click_us": click_us,
            "xserver_click_us": xserver_click_us,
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


def spread(values):
    values = [v for v in values if v == v]
    if not values:
        return "-"
    digits = 2 if max(abs(v) for v in values) < 10 else 0
    return f"{min(values):.{digits}f}-{max(values):.{digits}f}"


def report(results):
    rounds = len(results["reference"])
    print()
    print(f"medians of {rounds} rounds, each figure's range in brackets; 'pairs' is the range "
          "of the rounds' own ratios")
    print(f"{'':30}{'reference':>10} {'':20}{'tavik':>10} {'':20}{'ratio':>7}  {'pairs':13} target")
    misses = 0
    for key, heading, unit, target, relative, run in METRICS:
        reference_values = [r[key] for r in results["reference"]]
        tavik_values = [r[key] for r in results[run]]
        reference = statistics.median(reference_values)
        tavik = statistics.median(tavik_values)
        ratio = tavik / reference if reference > 0 else float("nan")
        pairs = [t / r for t, r in zip(tavik_values, reference_values) if r > 0]
        verdict = ""
        if target is not None:
            figure = ratio if relative else tavik
            met = figure <= target
            misses += 0 if met else 1
            verdict = f"<= {target}{'x' if relative else ' ' + unit} {'met' if met else 'MISSED'}"
        print(f"{heading + ' (' + unit + ')':30}{format_value(reference)} "
              f"{'(' + spread(reference_values) + ')':20}{format_value(tavik)} "
              f"{'(' + spread(tavik_values) + ')':20}{ratio:6.3f}x  {spread(pairs):13} {verdict}")
    floor_values = [r["tick_us"] for r in results["floor"]]
    print(f"{'wake-up floor per tick (us)':30}{format_value(statistics.median(floor_values))} "
          f"({spread(floor_values)}): the reference window with --still")
    for run, heading in (("tavik", "8 segments"), ("tavik18", "18 + names")):
        # Each round's tick less the floor of the same round, so a change in the machine's
        # wake-up cost between rounds falls out.
        above = [r["tick_us"] - f["tick_us"] for r, f in zip(results[run], results["floor"])
                 if r["tick_us"] == r["tick_us"] and f["tick_us"] == f["tick_us"]]
        median = statistics.median(above) if above else float("nan")
        print(f"{'  tick above it, ' + heading + ' (us)':30}{format_value(median)} "
              f"({spread(above)})")
    return misses


def toolkit_of(build):
    """The toolkit the build folder was configured with, as its CMake cache names it."""
    try:
        for line in (build / "CMakeCache.txt").read_text().splitlines():
            if line.startswith("TAVIK_TOOLKIT:"):
                return line.split("=", 1)[1]
    except OSError:
        pass
    return "unknown toolkit's"


def run_inner(options):
    build = options.build.resolve()
    tavik = options.tavik.resolve() if options.tavik else build / "src" / "app" / "tavik"
    programs = {
        "reference": build / "bench" / "tavik_reference_window",
        "tavik": tavik,
        "tavik18": tavik,
        "floor": build / "bench" / "tavik_reference_window",
    }
    arguments = {"floor": ["--still"]}
    probe = build / "bench" / "tavik_startup_probe.so"
    for path in [probe, *programs.values()]:
        if not path.exists():
            sys.exit(f"{path} is missing: build with -DTAVIK_BUILD_BENCH=ON first")
    if options.inner:
        # The display is our own: tell its programs its resolution as a desktop session does.
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {options.dpi}\n", text=True,
                       check=True)
    manager = start_window_manager(options.wm)
    x_server = find_x_server()
    try:
        print(f"{toolkit_of(build)} build, display {os.environ.get('DISPLAY')}, "
              f"{options.dpi if options.inner else 'its own'} dpi, window manager: {options.wm}, "
              f"GTK_MODULES={options.gtk_modules or '(unset)'}, load average {load_average()}")
        results = {name: [] for name in programs}
        # By turns, so a change in the machine's load falls on all alike.
        for run in range(options.runs):
            for name, executable in programs.items():
                r = measure(name, executable, probe, options, x_server,
                            arguments.get(name, ()))
                results[name].append(r)
                print(f"run {run + 1:2} {name:9} shown {r['shown_ms']:6.1f} ms, "
                      f"paint {r['paint_ms']:6.1f}, first tick {r['first_tick_ms']:6.1f} ms  "
                      f"VmHWM {r['hwm_kib']:6} KiB  idle CPU {r['sched_cpu_ms']:6.1f} ms  "
                      f"per tick {r['tick_us']:6.1f} us  per click {r['click_us']:7.1f} us "
                      f"(X {r['xserver_click_us']:6.0f})", flush=True)
        misses = report(results)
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
    server_arguments = f"{XVFB_SCREEN} -dpi {options.dpi} -noreset"
    command = ["xvfb-run", "--auto-servernum", f"--server-args={server_arguments}",
               sys.executable, str(Path(__file__).resolve()), "--inner", *arguments]
    return subprocess.call(command)


if __name__ == "__main__":
    sys.exit(main())
