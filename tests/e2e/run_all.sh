#!/bin/sh
# End-to-end tests: the built program under Xvfb with openbox, driven by real X input.
# Usage: run_all.sh EXECUTABLE [MODULE ...]: every tests/e2e/*_e2e.py module besides run_e2e.py,
# or only the named ones (e.g. install_e2e), all against the same executable.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own interpreter carries the accessibility bindings the screen-reader tests use.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$here/../run_with_display.sh" "$python" "$here/run_e2e.py" "$@"
