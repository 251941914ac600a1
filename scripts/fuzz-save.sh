#!/usr/bin/env bash
# Fuzzes the save-file reader with libFuzzer under address and undefined-behaviour
# sanitizers for a bounded time. Usage: scripts/fuzz-save.sh [SECONDS]   (default 120)
# Exits non-zero when the fuzzer finds a crash; the input is left in build-fuzz/artifacts.
set -euo pipefail

seconds="${1:-120}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

CXX="${CXX:-clang++}" cmake -S "$root/tools/fuzz_save" -B "$build" \
  -DCMAKE_CXX_COMPILER="${CXX:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8 --target fuzz_save fuzz_save_seed

mkdir -p "$build/corpus" "$build/artifacts"
"$build/fuzz_save_seed" "$build/corpus"

echo "fuzzing the save reader for ${seconds} s"
status=0
"$build/fuzz_save" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict="$root/tools/fuzz_save/save.dict" -artifact_prefix="$build/artifacts/" \
  -print_final_stats=1 "$build/corpus" || status=$?

if [ "$status" -ne 0 ]; then
  echo "fuzz-save: the fuzzer stopped with status $status; see $build/artifacts" >&2
  exit "$status"
fi
echo "fuzz-save: no crash in ${seconds} s; corpus in $build/corpus"
