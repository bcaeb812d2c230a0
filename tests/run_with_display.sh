#!/bin/sh
# Runs one command on a private Xvfb display (a fresh server per run, so tests never share state).
# -noreset: the server keeps its state when its last client leaves, so a short-lived client
# before the long-lived ones (xrdb, xprop) cannot reset it under a starting window manager.
set -eu
# The fonts every test sees, whatever the machine has installed.
FONTCONFIG_FILE="$(cd "$(dirname "$0")" && pwd)/fonts.conf"
export FONTCONFIG_FILE
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96 -noreset" "$@"
