#!/usr/bin/env bash
# The browser build's targets (first-visit transfer, first frame cold and warm, the frame rate
# of level 264's blast, the game's work per frame against the native build), measured in
# headless Chromium; each ends in a `goal NAME VALUE TARGET ok|short` line. Builds what it
# needs: build-web/ (scripts/web.sh) and the native build/ (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh
[ -x build/resortera ] || scripts/setup.sh build -DRESORTERA_TESTS=OFF -DRESORTERA_BENCH=OFF
scripts/web-node-modules.sh
exec node tests/web/bench.mjs
