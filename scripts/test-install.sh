#!/bin/sh
# Builds Tavik as the README's Installing section does (Release, no tests), installs it into a
# temporary staging folder and makes the Debian package with CPack, then runs the end-to-end
# tests of the installed programs and of the package against exactly those, and the README's
# board examples against the installed tavik-font. The GTK 3 build makes its own package;
# lintian checks both.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-install-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

# release_package BUILD_FOLDER PACKAGE_FOLDER [CMAKE_OPTION ...]: the Release build and its package.
release_package() {
  build=$1 packages=$2
  shift 2
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr/local \
    -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF -DTAVIK_WERROR=ON "$@" >/dev/null
  cmake --build "$build" -j "${TAVIK_BUILD_JOBS:-$(nproc)}"
  (cd "$build" && cpack -G DEB -B "$packages" >/dev/null)
  set -- "$packages"/*.deb
  if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "test-install.sh: cpack made no single package in $packages" >&2
    exit 1
  fi
}

# lintian_accepts PACKAGE: no error, warning or informational tag but those the packaging
# accepts, each with its reason (cmake/lintian-accepted-tags).
lintian_accepts() {
  if ! lintian --display-info --fail-on error,warning,info \
      --suppress-tags-from-file "$root/cmake/lintian-accepted-tags" "$1"; then
    echo "test-install.sh: lintian refuses $(basename "$1")" >&2
    exit 1
  fi
}

build="$root/build-release"
release_package "$build" "$work/package"
# As `sudo cmake --install build` would, but staged: the files land under $work/stage/usr/local.
DESTDIR="$work/stage" cmake --install "$build" >/dev/null
package=$(ls "$work"/package/*.deb)
lintian_accepts "$package"

release_package "$root/build-release-gtk3" "$work/package-gtk3" -DTAVIK_TOOLKIT=gtk3
lintian_accepts "$(ls "$work"/package-gtk3/*.deb)"

TAVIK_TEST_RELEASE_BUILD="$build" TAVIK_TEST_INSTALL_PREFIX="$work/stage/usr/local" \
  TAVIK_TEST_PACKAGE="$package" \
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
