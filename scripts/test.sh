#!/usr/bin/env bash
# Installs what is missing, builds with the tests and runs every test.
#   test.sh [--sanitize] [ctest option...]
# --sanitize builds in a folder of its own (build/asan) with AddressSanitizer
# (leak check included) and UndefinedBehaviorSanitizer, and runs the tests
# there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/test
# Line tables only: a failing test's backtrace still names file and line,
# and the build takes a tenth less than with full debug information. A build
# to step through in a debugger is build.sh's own Debug.
options=(-DCMAKE_CXX_FLAGS_DEBUG=-g1)
# A fresh build of everything compiles the sources in batches, each batch
# reading the shared headers once (MERXLY_UNITY_BUILD). build.sh's own
# folders compile every file alone, which is where an include a file lacks
# shows, and where an edit rebuilds the file alone.
options+=(-DMERXLY_UNITY_BUILD=ON)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build/asan
  options+=(-DMERXLY_SANITIZE=ON)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
  # Scanning thread-local storage crashes the leak checker with this system's
  # C library once image-reading threads have run; without that scan glib's
  # per-thread data looks leaked, so it alone is suppressed.
  export LSAN_OPTIONS="${LSAN_OPTIONS:-use_tls=0:suppressions=$PWD/scripts/lsan.supp}"
fi
# Every run ends with what it cost, passed or failed: the set-up and build
# (packages, node modules, compiling) and the tests, as wall time.
started=$SECONDS
built=
report() {
  local status=$?
  local now=$SECONDS
  if [ -n "$built" ]; then
    printf 'Wall time: build %d s, tests %d s, whole run %d s\n' \
      $((built - started)) $((now - built)) $((now - started))
  else
    printf 'Wall time: build %d s (stopped before the tests)\n' $((now - started))
  fi
  return $status
}
trap report EXIT
./scripts/setup.sh
./tests/site-check/install-modules.sh
./scripts/build.sh "$dir" Debug "${options[@]}"
built=$SECONDS
export QT_QPA_PLATFORM=offscreen
cd "$dir"
# A test that fails fails the run: nothing is run again, since a race in the
# order scripts is exactly what fails only beside other work.
ctest --output-on-failure -j "$(nproc)" "$@"
