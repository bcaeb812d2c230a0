#!/bin/sh
# End-to-end tests: the built program under Xvfb with openbox, driven by real X input.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../run_with_display.sh" python3 "$here/run_e2e.py" "$1"
