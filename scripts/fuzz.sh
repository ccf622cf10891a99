#!/usr/bin/env bash
# Runs the mutation loops over the project reader, the CSV import and the
# EXIF/IPTC reader for longer than the tests do:
#   fuzz.sh [seconds each, 300 by default] [build folder, build/fuzz]
# The build uses AddressSanitizer and UndefinedBehaviorSanitizer, so a
# memory fault ends the run with its report. Each loop prints its runs, the
# longest single input and the peak memory (both inflated by the sanitizers),
# and saves its slowest input beside the build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
dir=${2:-build/fuzz}
targets=(project_reader csv_import exif_iptc)
./scripts/build.sh "$dir" RelWithDebInfo \
  -DMERXLY_SANITIZE=ON \
  -- "${targets[@]/#/merxly_fuzz_}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
for target in "${targets[@]}"; do
  echo "== $target"
  "$dir/tests/fuzz/merxly_fuzz_$target" --seconds "$seconds" --seed "${SEED:-$RANDOM}" \
    --max-input-seconds 10 --max-megabytes 4096 \
    --save-slowest "$dir/slowest-$target" "tests/fuzz/corpus/$target"
done
