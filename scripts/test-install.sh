#!/bin/sh
# Builds Tavik as the README's Installing section does (Release, no tests), installs it into a
# temporary staging folder and makes the Debian package with CPack, then runs the end-to-end
# tests of the installed programs and of the package against exactly those, and the README's
# board examples against the installed tavik-font.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-release"
work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-install-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr/local \
  -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF -DTAVIK_WERROR=ON >/dev/null
cmake --build "$build" -j "${TAVIK_BUILD_JOBS:-$(nproc)}"
# As `sudo cmake --install build` would, but staged: the files land under $work/stage/usr/local.
DESTDIR="$work/stage" cmake --install "$build" >/dev/null
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
set -- "$work"/package/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "test-install.sh: cpack made no single package in $work/package" >&2
  exit 1
fi

TAVIK_TEST_RELEASE_BUILD="$build" TAVIK_TEST_INSTALL_PREFIX="$work/stage/usr/local" \
  TAVIK_TEST_PACKAGE="$1" \
  "$root/tests/e2e/run_all.sh" "$work/stage/usr/local/bin/tavik" install_e2e font_e2e
# The README's board examples as written, from the installed tavik-font, against the firmware
# built as the README says (make -C firmware), on the simulated board of the test build.
board_tests="$root/build-test/tests/tavik_board_tests"
if [ ! -x "$board_tests" ]; then
  echo "test-install.sh: no $board_tests; the test command builds it first" >&2
  exit 1
fi
make -s -C "$root/firmware" BUILD="$work/firmware"
TAVIK_TEST_FONT_PROGRAM="$work/stage/usr/local/bin/tavik-font" \
  TAVIK_TEST_BOARD_FIRMWARE="$work/firmware/tavik-board.elf" \
  "$board_tests" --gtest_filter='Readme.*'
