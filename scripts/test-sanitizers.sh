#!/bin/sh
# Builds the unit and GUI tests with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer into build-asan and runs them; any report fails the run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Test discovery runs the unit-test binary at build time, so the options apply from here on.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Fontconfig's once-per-process caches, which it never frees by design (see the file).
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DTAVIK_BUILD_TESTS=ON -DTAVIK_BUILD_BENCH=OFF -DTAVIK_WERROR=ON >/dev/null
# Everything, not just the test programs: the GUI tests read the translation files it makes.
cmake --build "$build" -j "${TAVIK_BUILD_JOBS:-$(nproc)}"
cd "$build"
ctest --output-on-failure --timeout 900 -R '^(unit|gui)\.'
