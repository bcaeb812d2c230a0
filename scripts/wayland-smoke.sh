#!/bin/sh
# Native Wayland smoke run of a GTK 3 build: starts a headless weston, runs the build's tavik on
# it with GDK_BACKEND=wayland, and checks in weston's own screenshots that the window shows the
# display picture, first at output scale 1, then at scale 2, where the picture must hold only
# its exact colours (drawn without smoothing, it stays sharp).
# Usage: wayland-smoke.sh BUILD_DIR
# Needs weston (its headless backend and weston-screenshooter), imagemagick and python3.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR (a build configured with -DTAVIK_TOOLKIT=gtk3)" >&2
  exit 2
fi
# The whole run stays well under a minute; past this something hangs.
limit=120
if [ -z "${TAVIK_WAYLAND_SMOKE_LIMITED:-}" ]; then
  TAVIK_WAYLAND_SMOKE_LIMITED=1 exec timeout --kill-after=10 "$limit" "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" 2>/dev/null && pwd) || { echo "wayland smoke: no folder $1" >&2; exit 2; }
tavik="$build/src/app/tavik"

fail() {
  echo "wayland smoke: $*" >&2
  exit 1
}

[ -x "$tavik" ] || fail "$tavik is missing: build the tavik target first"
grep -qx 'TAVIK_TOOLKIT:STRING=gtk3' "$build/CMakeCache.txt" 2>/dev/null ||
  fail "$build is not a GTK 3 build (configure it with -DTAVIK_TOOLKIT=gtk3)"
for tool in weston weston-screenshooter python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh test)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-wayland.XXXXXX")
weston_pid=""
tavik_pid=""
stop() {
  for pid in $tavik_pid $weston_pid; do
    if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  tavik_pid=""
  weston_pid=""
}
cleanup() {
  stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "wayland smoke: gave up after $limit s" >&2; exit 1' TERM
trap 'exit 1' INT HUP

# Nothing of the user's session is used or touched: a private runtime folder (the compositor's
# socket), home and settings.
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset DISPLAY WAYLAND_DISPLAY XDG_PICTURES_DIR
# No accessibility bus in a private run; the bridge would only warn about it.
export NO_AT_BRIDGE=1

# Weston 10 (Debian 12) names its backends by module file, later ones take the short name too.
version=$(weston --version 2>/dev/null | sed -n 's/^weston \([0-9]*\)\..*/\1/p')
[ -n "$version" ] || fail "cannot tell weston's version from 'weston --version'"
if [ "$version" -le 11 ]; then backend=headless-backend.so; else backend=headless; fi

# A plain background and no panel, so that nothing but the window is drawn.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0

[shell]
background-color=0xff203040
panel-position=none
locking=false
EOF

start_weston() { # scale
  socket="tavik-smoke-$1"
  # --debug lets a client take screenshots; the pixman renderer needs no GPU.
  weston --backend="$backend" --use-pixman --width=800 --height=600 --scale="$1" \
    --socket="$socket" --config="$work/weston.ini" --debug --log="$work/weston-$1.log" \
    >/dev/null 2>&1 &
  weston_pid=$!
  tries=0
  until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
    kill -0 "$weston_pid" 2>/dev/null ||
      fail "weston ($backend) did not start: $(tail -n 1 "$work/weston-$1.log" 2>/dev/null)"
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "weston ($backend) made no socket within 10 s"
    sleep 0.1
  done
  export WAYLAND_DISPLAY="$socket"
}

# Writes a screenshot of the whole output to $1.
screenshot() {
  rm -rf "$work/shot"
  mkdir "$work/shot"
  (cd "$work/shot" && timeout 10 weston-screenshooter >/dev/null 2>&1) ||
    fail "weston-screenshooter failed (is weston running with --debug?)"
  for shot in "$work/shot"/*.png; do
    [ -f "$shot" ] || fail "weston-screenshooter wrote no picture"
    mv "$shot" "$1"
    return
  done
}

# Starts tavik on the compositor and waits until its picture is on the output.
run_tavik() { # scale shot [reference shot]
  GDK_BACKEND=wayland "$tavik" >"$work/tavik-$1.log" 2>&1 &
  tavik_pid=$!
  deadline=$(($(date +%s) + 20))
  while :; do
    if ! kill -0 "$tavik_pid" 2>/dev/null; then
      fail "tavik ended at scale $1 before its window showed:" \
        "$(grep -v '^$' "$work/tavik-$1.log" | head -n 1)"
    fi
    screenshot "$2"
    status=0
    verdict=$(python3 "$here/screenshot_picture.py" "$2" "$1" ${3:+"$3"}) || status=$?
    case $status in
      0) break ;;
      1) ;;
      *) fail "at scale $1: $verdict" ;;
    esac
    [ "$(date +%s)" -le "$deadline" ] ||
      fail "at scale $1 no window with the picture within 20 s: $verdict"
    sleep 0.5
  done
  echo "wayland smoke: scale $1: $verdict"
  # Under a compositor without a keyboard or pointer, as headless weston is, GTK 3 complains
  # once or a few times from gtk_init about the missing seat, a bare GTK 3 window as well.
  complaints=$(grep -v -e '^$' -e "gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed" \
    "$work/tavik-$1.log" || true)
  [ -z "$complaints" ] || fail "tavik wrote at scale $1: $(echo "$complaints" | head -n 1)"
}

keep=${TAVIK_WAYLAND_SMOKE_SHOTS:-}
for scale in 1 2; do
  start_weston "$scale"
  if [ "$scale" = 1 ]; then
    run_tavik 1 "$work/scale-1.png"
  else
    run_tavik 2 "$work/scale-2.png" "$work/scale-1.png"
  fi
  stop
done
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/scale-1.png" "$work/scale-2.png" "$keep/"
fi
echo "wayland smoke: passed (weston $version, $backend)"
