#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DRESORTERA_TESTS=OFF -DRESORTERA_BENCH=OFF
exec build/resortera "$@"
