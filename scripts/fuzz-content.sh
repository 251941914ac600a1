#!/usr/bin/env bash
# Fuzzes content loading: damages copies of the shipped content (tools/fuzz_content) and runs
# the sanitizer build's checker and game on each, for a bounded time or a fixed sample.
#   scripts/fuzz-content.sh [SECONDS]        (default 300) seeds from the clock onwards
#   scripts/fuzz-content.sh --sample N       seeds 1..N (what CI runs)
# A case counts as a crash (a signal or a sanitizer report), a hang (over the time limit), an
# allocation over the limit (one allocation above 300 MiB or 2 GiB in all), or a disagreement
# (the game's start on the played level does not refuse with exactly the checker's messages
# about the files it reads: every file but the levels, then that level's when those are
# sound; decoding and the loudness measure are the checker's alone). Any of them fails the
# run; each such case is kept under build-asan/fuzz-content/failed/SEED with what was done and
# both outputs.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_setup fuzz-content tools/fuzz_content/resortera_mutate_content 2048 "$@"
limit=60  # seconds per run; the sanitizer build checks the shipped content in about 1 s

cases=0 crashes=0 hangs=0 allocations=0 disagreements=0 refused=0 accepted=0 checkerOnly=0

# Prints the kind of failure of one run (exit code $1, output file $2), or nothing: the checker
# and the game exit 0 or 1 on their own.
failure() {
  fuzz_failure "$1" "$2" 1
}

keep() {  # seed, kind
  local dir="$work/failed/$1"
  mkdir -p "$dir"
  cp "$work/what" "$work/check.out" "$work/game.out" "$dir/" 2>/dev/null || true
  cp -r "$work/case" "$dir/content"
  echo "seed $1: $2: $(head -1 "$work/what")" >&2
}

fuzz_start
while fuzz_more; do
  cases=$((cases + 1))
  "$mutate" "$root/assets" "$work/case" "$seed" >"$work/what"
  level=$(sed -n 's/^play //p' "$work/what")
  levelFile=$(sed -n 's/^level file //p' "$work/what")

  code=0
  timeout -s KILL "$limit" "$game" --check-content --assets "$work/case" >"$work/check.out" 2>&1 || code=$?
  kind=$(failure "$code" "$work/check.out")
  checkCode=$code
  gameCode=0
  if [ -z "$kind" ]; then
    timeout -s KILL "$limit" "$game" --headless --frames 180 --level "$level" \
      --data-dir "$work/data" --assets "$work/case" >"$work/game.out" 2>&1 || gameCode=$?
    kind=$(failure "$gameCode" "$work/game.out")
  fi
  if [ -z "$kind" ]; then
    # The checker's messages without its count line and without what only decoding and the
    # loudness measure find; of those, the game's start gives the ones about every file but
    # the levels, or when there are none, the ones about the level it opens.
    grep -v -e "problem(s) in " -e "cannot be decoded" -e " in loudness (" -e "^content ok" -e "^libpng" -e "^\[" "$work/check.out" \
      >"$work/check.all" || true
    grep -v -e "^levels/" "$work/check.all" >"$work/check.lines" || true
    [ -s "$work/check.lines" ] || awk -v f="$levelFile: " 'index($0, f) == 1' "$work/check.all" >"$work/check.lines"
    sort -o "$work/check.lines" "$work/check.lines"
    if [ -s "$work/check.lines" ]; then
      refused=$((refused + 1))
      grep -Fxf "$work/check.lines" "$work/game.out" | sort >"$work/game.lines" || true
      count=$(wc -l <"$work/check.lines")
      if [ "$gameCode" -ne 1 ] || ! cmp -s "$work/check.lines" "$work/game.lines" ||
        ! grep -q "has $count problem(s); not starting" "$work/game.out"; then
        kind=disagreement
      fi
    else
      if [ "$checkCode" -eq 1 ]; then checkerOnly=$((checkerOnly + 1)); else accepted=$((accepted + 1)); fi
      [ "$gameCode" -eq 0 ] || kind=disagreement
    fi
  fi
  case "$kind" in
    crash) crashes=$((crashes + 1)); keep "$seed" crash ;;
    hang) hangs=$((hangs + 1)); keep "$seed" hang ;;
    allocation) allocations=$((allocations + 1)); keep "$seed" "allocation over the limit" ;;
    disagreement) disagreements=$((disagreements + 1)); keep "$seed" "checker and game disagree" ;;
  esac
  seed=$((seed + 1))
done
rm -rf "$work/case" "$work/data"

echo "fuzz-content: $cases cases in $(($(date +%s) - start)) s: $crashes crashes, $hangs hangs," \
  "$allocations allocations over the limit, $disagreements disagreements" \
  "(refused by both $refused, refused by the checker only, in its decoding, its loudness or" \
  "a level not played, $checkerOnly, accepted $accepted)"
[ $((crashes + hangs + allocations + disagreements)) -eq 0 ]
