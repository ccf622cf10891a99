#!/usr/bin/env bash
# Configures (once) and builds one build folder: build.sh <folder> <build type>.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?build folder}
type=${2:?build type}
export CCACHE_BASEDIR="$PWD"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
fi
# Headers added since the last build are only seen by moc when its stamp is
# gone; dropping it costs a quick rescan.
find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$dir" -j "$(nproc)"
