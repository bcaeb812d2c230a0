#!/bin/sh
# Installs the Debian packages Tavik needs that are missing. Usage: install-deps.sh run|test
set -eu

build_packages="cmake g++ make pkg-config libgtk2.0-dev gettext"
# fonts-dejavu-core: the faces behind the "Sans" and "Monospace" the windows and the picture ask
# for, and the only fonts the tests use.
run_packages="libgtk2.0-0 libgail-common libatk-adaptor fonts-dejavu-core"
# libgtk-3-dev: the test command also builds and checks the program on GTK 3; librsvg2-common:
# the image loader for the SVG pictures of GTK 3's default theme (Debian 13's GTK 3 asks for it,
# and without it warns on every start). gcc-avr and avr-libc build the reference firmware,
# arduino-core-avr its Arduino sketch, and simavr runs both for the board tests, under the same
# names on Debian 12 and 13. lintian: the install checks run Debian's package checker over both
# packages.
test_packages="libgtk-3-dev librsvg2-common libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool xclip wmctrl
  clang-format imagemagick x11-utils x11-xserver-utils dbus-x11 at-spi2-core python3
  python3-pyatspi binutils-mingw-w64-x86-64 dpkg-dev file desktop-file-utils appstream clang
  libclang-rt-dev time man-db gcc-avr avr-libc weston simavr libsimavr-dev
  arduino-core-avr lintian"

case "${1:-run}" in
  run) wanted="$build_packages $run_packages" ;;
  test) wanted="$build_packages $run_packages $test_packages" ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# Every name an installed package answers to: its own and those it provides. Debian 13 renamed
# some libraries (libgtk2.0-0 is libgtk2.0-0t64 there) and keeps the old name as a provided one.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}, ${Provides}\n' 2>/dev/null |
  sed -n 's/^ii *//p' | sed 's/ *([^)]*)//g; s/, */\n/g' | sed '/^$/d')
missing=""
for package in $wanted; do
  if ! echo "$installed" | grep -qx -- "$package"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
