#!/usr/bin/env bash
# Mutation testing of the tools: one-line mutants (a comparison flipped or moved by one, a
# constant changed tenfold, a field swapped for a sibling, a branch removed, a return value
# inverted, an early return, + for -, && for ||) of solver/, scripted_play/, endurance/,
# platform/inspect/, tools/level_gen/, app/options and the level-tuning script, each built in
# a copy of the source tree of its own and judged by the test suite. Not part of CI: a full run
# takes hours.
#   scripts/mutants.sh --sample 300 --workers 2     300 mutants drawn at random (--seed S)
#   scripts/mutants.sh --files 'solver/*'           every mutant of some files
#   scripts/mutants.sh --list                       the mutants, without running them
#   scripts/mutants.sh --summary [--sample N ...]   caught and missed per folder, the survivors
# Results go to DIR/results.jsonl (--dir, default /tmp/resortera-mutants), and a run goes on
# where the last one stopped; touch DIR/STOP to stop after the mutant in hand. Survivors judged
# equivalent (no test could tell them, with the reason) are listed by id in
# scripts/mutants-equivalent.txt and count apart.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
exec python3 scripts/mutants.py "$@"
