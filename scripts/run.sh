#!/usr/bin/env bash
# Installs what is missing, builds a release and starts Merxly Professional.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build/release Release
exec ./build/release/src/merxly "$@"
