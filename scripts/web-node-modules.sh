#!/usr/bin/env bash
# Installs the browser tests' packages (tests/web/) at the versions package-lock.json pins,
# again only when the lock file changed.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
stamp=node_modules/.lock-installed
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
