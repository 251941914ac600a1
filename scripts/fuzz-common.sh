# What the sanitizer fuzz runs (fuzz-content.sh, fuzz-scripts.sh) share: their arguments, the
# build they use, the sanitizer limits, the bounded loop and the crash classes. Sourced, not run.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
game="$build/resortera"

# Reads [SECONDS] or --sample N (the script's arguments after the first three), builds the
# sanitizer build when the game or the mutator is missing, exports the sanitizer options and
# starts from an empty work folder. Sets work, mutate, seconds and sample.
#   fuzz_setup WORK_NAME MUTATOR_PATH_IN_BUILD RESIDENT_LIMIT_MB "$@"
fuzz_setup() {
  local name="$1" tool="$2" rss="$3"
  shift 3
  work="$build/$name"
  mutate="$build/$tool"
  seconds=300
  sample=0
  if [ "${1:-}" = "--sample" ]; then sample="${2:?--sample needs a count}"; else seconds="${1:-300}"; fi
  if [ ! -x "$game" ] || [ ! -x "$mutate" ]; then
    (cd "$root" && scripts/setup.sh build-asan -DRESORTERA_SANITIZE=ON -DRESORTERA_BENCH=OFF)
  fi
  export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
  export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0:max_allocation_size_mb=300:hard_rss_limit_mb=$rss:exitcode=86"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
  rm -rf "$work"
  mkdir -p "$work/failed"
}

# Starts the clock and the seeds: 1 onwards for a sample, the clock's seconds otherwise.
fuzz_start() {
  start=$(date +%s)
  if [ "$sample" -gt 0 ]; then seed=1; else seed=$start; fi
}

# Whether another case runs: the sample is not complete, or the time is not up. Reads cases.
fuzz_more() {
  if [ "$sample" -gt 0 ]; then
    [ "$cases" -lt "$sample" ]
  else
    [ $(($(date +%s) - start)) -lt "$seconds" ]
  fi
}

# Prints allocation, hang or crash for one run (exit code $1, output file $2, the highest exit
# code the program gives on its own $3), or nothing.
fuzz_failure() {
  local code="$1" out="$2" highest="$3"
  if grep -qE "allocation-size-too-big|rss-limit-exceeded|out-of-memory|allocator is out of memory" "$out"; then
    echo allocation
  elif [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    echo hang
  elif grep -qE "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$out" || [ "$code" -gt "$highest" ]; then
    echo crash
  fi
}
