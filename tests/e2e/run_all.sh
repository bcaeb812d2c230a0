#!/bin/sh
# End-to-end tests: the built program under Xvfb with openbox, driven by real X input.
# Every tests/e2e/*_e2e.py module is run besides run_e2e.py, all against the same executable.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../run_with_display.sh" python3 "$here/run_e2e.py" "$1"
