#!/usr/bin/env bash
# Configures and builds one build folder:
#   build.sh <folder> <build type> [cmake option...] [-- target...]
# The options are applied at every call, so a folder configured earlier picks
# them up; without targets everything is built.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?build folder}
type=${2:?build type}
shift 2
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
export CCACHE_BASEDIR="$PWD"
# The build folder is left out of what ccache compares, so a clone in another
# folder (a second work tree, CI's fresh clone) reuses the objects built here
# without a precompiled header (Clang's holds its folder's path, so the others
# are reused within their own folder); a debugger may then name the folder an
# object was first built in.
export CCACHE_NOHASHDIR=1
# Objects built with a precompiled header are cached only when ccache may
# overlook the header's time stamps and the compiler's predefined macros.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Clang compiles these sources in about six tenths of GCC's time, the test
# files' expanded assertions most of all; CXX names another compiler. The
# full path, so that configuring again does not read as a new compiler.
compiler=$(command -v "${CXX:-clang++}") || {
  echo "build.sh: no compiler \"${CXX:-clang++}\" here (scripts/setup.sh installs clang)" >&2
  exit 1
}
if [ ! -f "$dir/build.ninja" ] || [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    "${options[@]}" >/dev/null
fi
# Headers added since the last build are only seen by moc when its stamp is
# gone; the stamps are dropped when the list of headers changed, so a build
# with no new header scans nothing again.
listed=$( (find src tests -name '*.h' 2>/dev/null || true) | LC_ALL=C sort)
if [ ! -f "$dir/headers.list" ] || [ "$listed" != "$(cat "$dir/headers.list")" ]; then
  find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  printf '%s\n' "$listed" >"$dir/headers.list"
fi
# CMake's own variable caps the jobs where other builds share the machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$jobs"
fi
