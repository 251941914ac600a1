#!/usr/bin/env bash
# A contact sheet of five levels per world (their 1st, 10th, 21st, 32nd and 42nd), one world to
# a row, each as its opening view shows it at 1280x720 once the camera has settled.
#   scripts/contact-sheet.sh [OUT.png]   (default build/contact-sheet.png; needs build/resortera)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/contact-sheet.png}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
shots=()
for world in 1 2 3 4 5 6 7 8 9; do
  for place in 1 10 21 32 42; do
    level=$(( (world - 1) * 42 + place ))
    file="$dir/$(printf '%03d' "$level").png"
    build/resortera --headless --level "$level" --frames 240 --screenshot "$file" >/dev/null
    shots+=("$file")
  done
done
python3 scripts/tile_png.py "$out" 5 4 "${shots[@]}"
echo "contact sheet: $out"
