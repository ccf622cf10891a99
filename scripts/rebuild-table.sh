#!/usr/bin/env bash
# Prints, for every header under src/settings/, how many build steps touching
# it costs, against the steps of a whole build:
#   rebuild-table.sh [build folder, default build/test] [header...]
# The folder must be built and up to date. Nothing is built: each header is
# touched, ninja is asked what it would run, and the header's time is put
# back. CMake's own step (rerun when a CMake file changes) is left out of the
# copy of the build file asked, so a touch counts only what it rebuilds.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/test}
shift || true
if [ ! -f "$dir/build.ninja" ]; then
  echo "rebuild-table.sh: $dir is not a Ninja build folder (scripts/build.sh makes one)" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  headers=("$@")
else
  mapfile -t headers < <(find src/settings -name '*.h' | LC_ALL=C sort)
fi
nore="$dir/nore.ninja"
saved=$(mktemp)
header=
# A run stopped half-way still gives the header it touched its time back.
trap '[ -z "$header" ] || touch -r "$saved" "$header"; rm -f "$nore" "$saved"' EXIT
# A folder that compiles in batches (scripts/test.sh's) rebuilds a batch for
# a file: the table counts the steps of a folder that compiles every file
# alone, as build.sh makes one without that option.
if grep -q '^MERXLY_UNITY_BUILD:BOOL=ON$' "$dir/CMakeCache.txt" 2>/dev/null; then
  echo "rebuild-table.sh: $dir compiles its sources in batches (MERXLY_UNITY_BUILD); give a folder that compiles every file alone" >&2
  exit 1
fi
awk '/^build build\.ninja( |:)/ { skip = 1; next }
     skip && /^[ \t]/ { next }
     { skip = 0; print }' "$dir/build.ninja" >"$nore"
steps() { ninja -C "$dir" -f nore.ninja -n 2>/dev/null | grep -c '^\[' || true; }
pending=$(steps)
if [ "$pending" != 0 ]; then
  echo "rebuild-table.sh: $dir is not up to date ($pending steps to run); build it first" >&2
  exit 1
fi
total=$(ninja -C "$dir" -f nore.ninja -t commands | wc -l)
worst=0
share() { awk -v name="$1" -v n="$2" -v t="$total" 'BEGIN { printf "%-52s %6d %6.1f%%\n", name, n, 100 * n / t }'; }
printf '%-52s %6s %7s\n' header steps share
for next in "${headers[@]}"; do
  touch -r "$next" "$saved"
  header=$next
  touch "$header"
  count=$(steps)
  touch -r "$saved" "$header"
  done_header=$header
  header=
  [ "$count" -gt "$worst" ] && worst=$count
  share "${done_header#src/}" "$count"
done
printf '%-52s %6d\n' "steps of a whole build" "$total"
share "most for one header" "$worst"
