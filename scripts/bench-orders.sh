#!/usr/bin/env bash
# Measures the PHP order scripts of a shop that keeps a busy month of
# orders: writes the records of N placed orders (100,000 by default) into a
# site made by the test driver and times, under php -S, one thank-you page
# of a known and of an unknown order, one new order, one order sent again
# and 20 thank-you pages at once:
#   scripts/bench-orders.sh [N orders, default 100000] [build folder, default build/bench]
# It prints the figures; it is not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000}
build=${2:-build/bench}
./scripts/build.sh "$build" Release -- merxly-driver >/dev/null
MERXLY_DRIVER="$PWD/$build/tests/merxly-driver" QT_QPA_PLATFORM=offscreen \
  node tests/site-check/bench/orders.mjs "$count"
