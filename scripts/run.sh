#!/usr/bin/env bash
# Installs what is missing, builds a release of the application alone (no
# tests) and starts Merxly Professional.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build/release Release -DMERXLY_BUILD_TESTS=OFF -- merxly
exec ./build/release/src/merxly "$@"
