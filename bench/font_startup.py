#!/usr/bin/env python3
"""Start-up of tavik-font next to `true`: both started in turn, as whole processes, each run
timed from start to exit. Prints min, median and max wall milliseconds of each, and of the
difference pair by pair.

    bench/font_startup.py [--runs 50] [--font build-bench/src/font/tavik-font] [ARG ...]

The arguments after the options are tavik-font's (default: export --kind 18 --set ascii
--format c). Its output is thrown away; its settings folder is an empty one of its own.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time


def timed(command, env):
    started = time.perf_counter()
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return (time.perf_counter() - started) * 1000.0


def row(name, values):
    return (f"{name:<12} min {min(values):7.2f}  median {statistics.median(values):7.2f}  "
            f"max {max(values):7.2f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--font", default=os.path.join("build-bench", "src", "font", "tavik-font"))
    parser.add_argument("arguments", nargs="*",
                        default=["export", "--kind", "18", "--set", "ascii", "--format", "c"])
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="tavik-font-bench-") as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home)
        font_command = [options.font] + options.arguments
        timed(font_command, env)  # a first run fills the caches
        font, baseline = [], []
        for _ in range(options.runs):
            font.append(timed(font_command, env))
            baseline.append(timed(["true"], env))
    print(row("tavik-font", font))
    print(row("true", baseline))
    print(row("difference", [a - b for a, b in zip(font, baseline)]))


if __name__ == "__main__":
    main()
