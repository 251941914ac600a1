#!/usr/bin/env bash
# The soak: one long session of play under the address, leak and undefined-behaviour
# sanitizers (resortera soak: levels from the menu across every shipped level, shots with
# abilities, pauses, restarts, next levels, exits to the menu and back, the shop, power-ups,
# the reward video), resident memory sampled along the way.
#   scripts/soak.sh [ATTEMPTS]     (default 1000, a sample every 100 attempts)
#   scripts/soak.sh --ci           400 attempts, a sample every 200 (what CI runs: past the
#                                  sanitizer's warm-up, which takes about 200 attempts)
# Fails on any sanitizer report (leaks at exit included), any problem in play, resident memory
# growing more than 5 % from the first sample to the last, or the time limit (SOAK_TIME_LIMIT
# seconds of wall time, default 1800; the process is killed 60 s after it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"

attempts=1000
every=100
if [ "${1:-}" = "--ci" ]; then
  attempts=400
  every=200
elif [ -n "${1:-}" ]; then
  attempts="$1"
fi
limit="${SOAK_TIME_LIMIT:-1800}"

if [ ! -x "$build/resortera" ]; then
  (cd "$root" && scripts/setup.sh build-asan -DRESORTERA_SANITIZE=ON -DRESORTERA_BENCH=OFF)
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# A small quarantine: freed memory still poisons for use-after-free checks, but the allocator's
# holding of it stops growing early, so resident memory measures the game and not the sanitizer.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
timeout --signal=KILL $((limit + 60)) "$build/resortera" soak --attempts "$attempts" \
  --sample-every "$every" --time-limit "$limit" 2>"$log" || status=$?
reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" || true)
if [ "$reports" -ne 0 ] || [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "soak: failed (exit status $status, $reports sanitizer reports)" >&2
  exit 1
fi
echo "soak: passed, 0 sanitizer reports"
