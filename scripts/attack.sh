#!/usr/bin/env bash
# Attacks the game binary the way a hostile player, file or system would and judges every case
# (scripts/attack/): bad saves and backups, damaged preferences, data-folder faults, several
# games on one folder, hostile save-command arguments, scripts and recordings, content copies,
# special files for every path, command lines, a full disk, file-size, memory and descriptor
# limits, and signals mid-save. A case passes when it is handled (a message and a non-zero exit,
# or correct play), loses no progress (coins, charges, best scores, unlocks, damaged copies),
# stays under 1 GiB resident and draws no sanitizer report. Prints a table per kind.
#   scripts/attack.sh [--asan] [--kinds K,...] [--sample N] [--match TEXT] [--jobs N] [--keep]
#                     [--report FILE] [--list]
# The normal build by default (its memory is what is measured); --asan attacks the sanitizer
# build (every case but the address-space limits, which its runtime cannot run under).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# GNU time measures each process; python3 runs the cases; util-linux has prlimit, setpriv and
# unshare.
missing=()
for tool in python3:python3 /usr/bin/time:time prlimit:util-linux xvfb-run:xvfb; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build=build
flags=(-DRESORTERA_SANITIZE=OFF -DRESORTERA_TESTS=ON -DRESORTERA_BENCH=ON)
sanitized=()
if [ "${1:-}" = "--asan" ]; then
  build=build-asan
  flags=(-DRESORTERA_SANITIZE=ON -DRESORTERA_TESTS=ON -DRESORTERA_BENCH=OFF)
  sanitized=(--sanitized)
  shift
fi
[ -x "$root/$build/resortera" ] || (cd "$root" && scripts/setup.sh "$build" "${flags[@]}")

run=(python3 "$root/scripts/attack/main.py" --game "$root/$build/resortera" "${sanitized[@]}" "$@")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
fi
exec "${run[@]}"
