#!/usr/bin/env bash
# Crash safety: the game started 1,000 times on a script that earns coins (reward videos) and
# spends them (the shop) in a loop, each run killed with SIGKILL at a random moment; after every
# kill the save file must decode and hold the coins the game last logged as saved, or one
# change past them; its backup must decode too, no damaged copy may be kept aside and the
# temporary files a kill leaves must not pile up (resortera crash-test).
#   scripts/save-crash-test.sh [RUNS] [SEED]   (default 1000 runs, seed 1)
#   scripts/save-crash-test.sh --ci            40 runs (what CI runs)
# Bounded by CRASH_TEST_TIME_LIMIT seconds of wall time (default 1200).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"

runs=1000
seed="${2:-1}"
if [ "${1:-}" = "--ci" ]; then runs=40; elif [ -n "${1:-}" ]; then runs="$1"; fi
limit="${CRASH_TEST_TIME_LIMIT:-1200}"

if [ ! -x "$build/resortera" ]; then (cd "$root" && scripts/setup.sh build); fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
timeout --signal=KILL $((limit + 60)) "$build/resortera" crash-test --runs "$runs" \
  --seed "$seed" --time-limit "$limit"
