#!/bin/sh
# Builds the fuzz targets of the readers of outside bytes with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from its seed corpus.
# Usage: fuzz.sh [seconds per target] [reader ...]   (defaults: 12 seconds, every reader)
# New inputs the runs find are kept in build-fuzz/fuzz-corpus, crashes in build-fuzz/fuzz-crashes.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-12}
[ $# -gt 0 ] && shift
readers=${*:-ini_document po_reader mo_reader elf_section_reader version_record language module_file board_link pasted_array}
build="$root/build-fuzz"

targets=""
for reader in $readers; do
  [ -f "$root/fuzz/${reader}_fuzz.cpp" ] || { echo "fuzz.sh: no fuzz target for $reader" >&2; exit 2; }
  targets="$targets fuzz_$reader"
done
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_BUILD_FUZZERS=ON \
  -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086  # one word per target
cmake --build "$build" -j "$(nproc)" --target $targets

# Leaks count as failures; a sanitizer report ends the run with the input kept.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=""
for reader in $readers; do
  corpus="$build/fuzz-corpus/$reader"
  crashes="$build/fuzz-crashes/$reader"
  log="$build/fuzz-logs/$reader.log"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  dictionary=""
  [ -f "$root/fuzz/$reader.dict" ] && dictionary="-dict=$root/fuzz/$reader.dict"
  # Inputs as long as the reader meets: libFuzzer's own default of 4 KB never reaches the large
  # tables and long files where slowness hides.
  case $reader in
    version_record) max_len=131072 ;;  # lengths are 16-bit; a section may be longer
    language) max_len=4096 ;;          # environment values and arguments
    board_link) max_len=4096 ;;        # a few answers of a device on the serial port
    *) max_len=1048576 ;;              # settings, translation and executable files
  esac
  # -timeout: an input that takes seconds is a hang worth keeping, not a slow machine.
  status=0
  # shellcheck disable=SC2086  # the dictionary option may be empty
  "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" $dictionary \
    "$corpus" "$root/fuzz/corpus/$reader" >"$log" 2>&1 || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  reports=$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|check failed:' \
    "$log" || true)
  echo "fuzz_$reader: ${executions:-?} executions in ${seconds} s, exit status $status," \
    "$reports sanitizer or check reports, corpus $(ls "$corpus" | wc -l) inputs"
  if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then
    failed="$failed $reader"
    echo "  see $log; the input is kept in $crashes" >&2
    tail -n 30 "$log" >&2
  fi
done
if [ -n "$failed" ]; then
  echo "fuzz.sh: failed:$failed" >&2
  exit 1
fi
