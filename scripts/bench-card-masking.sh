#!/usr/bin/env bash
# Measures what masking the card numbers of the largest post costs the
# order scripts: posted-cards.asp's functions as the published process.asp
# holds them under wine's VBScript engine (cscript) and under the project's
# interpreter, and posted-cards.php's under PHP, in processor seconds per
# text made to cost them the most (the texts of the card-cost check):
#   scripts/bench-card-masking.sh [build folder, default build/bench]
# Wine comes with `scripts/setup.sh --bench`. It prints the figures; it is
# not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
if ! command -v wine >/dev/null 2>&1; then
  echo "bench-card-masking.sh: no wine here (scripts/setup.sh --bench installs it)" >&2
  exit 1
fi
./scripts/build.sh "$build" Release -- merxly-driver >/dev/null
MERXLY_DRIVER="$PWD/$build/tests/merxly-driver" QT_QPA_PLATFORM=offscreen \
  node tests/site-check/bench/card-masking.mjs
