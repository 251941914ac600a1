#!/usr/bin/env bash
# The browser tests (tests/web/) against build-web/ (build it first: scripts/web.sh, or run
# scripts/web.sh --test): headless Chromium found on PATH or named by RESORTERA_CHROMIUM,
# driven by puppeteer-core at the version package-lock.json pins, and the desktop game in
# build/ (built when missing). Screenshots go to build-web/test-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/index.html ] || { echo "web-test.sh: no build-web/ (run scripts/web.sh)" >&2; exit 1; }
# A damaged save is checked against what the desktop game does with the same bytes.
[ -x build/resortera ] || scripts/setup.sh build -DRESORTERA_TESTS=OFF -DRESORTERA_BENCH=OFF
if ! command -v chromium >/dev/null && [ -z "${RESORTERA_CHROMIUM:-}" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium >/dev/null
fi
scripts/web-node-modules.sh
rm -rf build-web/test-shots
cd tests/web
exec node --test --test-concurrency=1
