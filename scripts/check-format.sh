#!/bin/sh
# Checks that every C and C++ file of the project is laid out as .clang-format says.
# With --fix, lays them out instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.c' '*.cpp' '*.h')
else
  # A source tree without its history, such as an unpacked release.
  files=$(find src tests tools bench fuzz firmware -name '*.c' -o -name '*.cpp' -o -name '*.h' | sort)
fi
if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  exec clang-format -i $files
fi
# shellcheck disable=SC2086
if ! clang-format --dry-run --Werror $files; then
  echo "Some files are not laid out as .clang-format says; scripts/check-format.sh --fix lays them out." >&2
  exit 1
fi
echo "All $(echo "$files" | wc -l) C and C++ files are laid out as .clang-format says."
