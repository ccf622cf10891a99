#!/usr/bin/env bash
# Installs the site checks' node packages from the lock file when they are
# missing or older than it. Quiet when there is nothing to do.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
fi
