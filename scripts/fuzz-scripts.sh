#!/usr/bin/env bash
# Fuzzes scripts and recordings: damages copies of the committed scripts and of recordings made
# from them (tools/fuzz_scripts) and plays each with the sanitizer build (--script, or --replay
# for a recording), for a bounded time or a fixed sample.
#   scripts/fuzz-scripts.sh [SECONDS]        (default 300) seeds from the clock onwards
#   scripts/fuzz-scripts.sh --sample N       seeds 1..N (what CI runs)
# A case counts as a crash (a signal or a sanitizer report), a hang (over the time limit), an
# allocation over the limit (one allocation above 300 MiB, or 1 GiB resident), or a wrong exit
# (anything but 0 played, 2 refused, 3 a problem in play). Any of them fails the run; each such
# case is kept under build-asan/fuzz-scripts/failed/SEED with what was done and the output.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_setup fuzz-scripts tools/fuzz_scripts/resortera_mutate_script 1024 "$@"
limit=60     # seconds per run
frames=900   # 15 s of play at most: a case is about reading and feeding events, not long play

mkdir -p "$work/bases"
cases=0 crashes=0 hangs=0 allocations=0 wrong=0 played=0 refused=0 problems=0

# The bases: every committed script, and a recording of each level-1 script's run.
for script in "$root"/tests/scripts/*.json; do
  name=$(basename "$script" .json)
  cp "$script" "$work/bases/$name.json"
  case "$name" in
    level1_*)
      "$game" --headless --level 1 --seed 5 --data-dir "$work/data" --script "$script" \
        --record "$work/bases/$name.recording.json" >/dev/null 2>&1 || true
      rm -rf "$work/data" ;;
  esac
done
bases=("$work"/bases/*.json)

# Prints the kind of failure of one run (exit code $1, output file $2), or nothing: the game
# exits 0 played, 2 refused, 3 a problem in play; 1 is a wrong exit.
failure() {
  local kind
  kind=$(fuzz_failure "$1" "$2" 3)
  if [ -z "$kind" ] && [ "$1" -eq 1 ]; then kind=wrong; fi
  echo "$kind"
}

keep() {  # seed, kind
  local dir="$work/failed/$1"
  mkdir -p "$dir"
  cp "$work/what" "$work/game.out" "$dir/" 2>/dev/null || true
  if [ -f "$work/case.json" ] && [ ! -L "$work/case.json" ]; then cp "$work/case.json" "$dir/"; fi
  echo "seed $1: $2: $(head -1 "$work/what" | cut -c1-300)" >&2
}

fuzz_start
while fuzz_more; do
  cases=$((cases + 1))
  base="${bases[$((seed % ${#bases[@]}))]}"
  # The limits are the game's: the mutator may build a large case.
  ASAN_OPTIONS=detect_leaks=0 "$mutate" "$base" "$work/case.json" "$seed" >"$work/what"
  args=(--headless --frames "$frames" --data-dir "$work/data")
  if grep -qx "mode replay" "$work/what"; then
    args+=(--replay "$work/case.json")
  else
    case "$(basename "$base")" in level1_*) args+=(--level 1) ;; esac
    args+=(--script "$work/case.json")
  fi
  code=0
  timeout -s KILL "$limit" "$game" "${args[@]}" >"$work/game.out" 2>&1 || code=$?
  kind=$(failure "$code" "$work/game.out")
  case "$code" in
    0) played=$((played + 1)) ;;
    2) refused=$((refused + 1)) ;;
    3) problems=$((problems + 1)) ;;
  esac
  case "$kind" in
    crash) crashes=$((crashes + 1)); keep "$seed" "crash (exit $code)" ;;
    hang) hangs=$((hangs + 1)); keep "$seed" hang ;;
    allocation) allocations=$((allocations + 1)); keep "$seed" "allocation over the limit" ;;
    wrong) wrong=$((wrong + 1)); keep "$seed" "exit $code" ;;
  esac
  rm -rf "$work/data" "$work/case.json" "$work/case.json.loop"
  seed=$((seed + 1))
done

echo "fuzz-scripts: $cases cases in $(($(date +%s) - start)) s: $crashes crashes, $hangs hangs," \
  "$allocations allocations over the limit, $wrong other exits" \
  "(refused $refused, played $played, played with problems $problems)"
[ $((crashes + hangs + allocations + wrong)) -eq 0 ]
