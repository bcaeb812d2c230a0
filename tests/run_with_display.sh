#!/bin/sh
# Runs one command on a private Xvfb display (a fresh server per run, so tests never share state).
set -eu
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96" "$@"
