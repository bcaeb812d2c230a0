#!/bin/sh
# Sets up what is missing, builds Tavik and runs every test level: unit, GUI, end to end; the
# builds of the checked run treat every compiler warning as an error.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
# The layout .clang-format describes, kept by the tool rather than by hand.
"$root/scripts/check-format.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_WERROR=ON \
  -DTAVIK_BUILD_TESTS=ON -DTAVIK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && ctest --output-on-failure --timeout 900)
# The path users take: the README's Release build, installed and packaged, then checked.
"$root/scripts/test-install.sh"
# The same unit and GUI tests under AddressSanitizer and UndefinedBehaviorSanitizer.
"$root/scripts/test-sanitizers.sh"
# Every reader of outside bytes fuzzed briefly, twelve seconds each.
"$root/scripts/fuzz.sh" 12
# The same program on GTK 3: its GUI and end-to-end levels (and its translations, which name the
# toolkit) on the X display, then once natively on a Wayland compositor.
build_gtk3="$root/build-test-gtk3"
cmake -S "$root" -B "$build_gtk3" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_WERROR=ON \
  -DTAVIK_TOOLKIT=gtk3 -DTAVIK_BUILD_TESTS=ON -DTAVIK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_gtk3" -j "$(nproc)"
(cd "$build_gtk3" && ctest --output-on-failure --timeout 900 -R '^(gui\.|e2e$|translation\.)')
"$root/scripts/wayland-smoke.sh" "$build_gtk3"
