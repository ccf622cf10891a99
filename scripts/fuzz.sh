#!/usr/bin/env bash
# Runs the mutation loops over the project reader, the CSV import, the
# EXIF/IPTC reader and the product picture work for longer than the tests do:
#   fuzz.sh [seconds each, 300 by default] [build folder, build/fuzz]
# The build uses AddressSanitizer and UndefinedBehaviorSanitizer, so a
# memory fault ends the run with its report. Each loop prints its runs, the
# longest single input and the peak memory (both inflated by the sanitizers),
# and saves its slowest input beside the build. An input of 1 MB or less that
# takes more than a second of the processor or more than a gigabyte fails the
# loop, as
# libFuzzer's -timeout=1 -rss_limit_mb=1024 would.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
dir=${2:-build/fuzz}
targets=(project_reader csv_import exif_iptc pictures)
./scripts/build.sh "$dir" RelWithDebInfo \
  -DMERXLY_SANITIZE=ON \
  -- "${targets[@]/#/merxly_fuzz_}"
export QT_QPA_PLATFORM=offscreen
# Fresh memory is filled, as MALLOC_PERTURB_ fills it outside the sanitizer,
# so that a value read before it was written shows.
export MALLOC_PERTURB_=${MALLOC_PERTURB_:-190}
export ASAN_OPTIONS=detect_leaks=0:malloc_fill_byte=65:max_malloc_fill_size=1048576
for target in "${targets[@]}"; do
  echo "== $target"
  "$dir/tests/fuzz/merxly_fuzz_$target" --seconds "$seconds" --seed "${SEED:-$RANDOM}" \
    --max-input-seconds 1 --max-megabytes 1024 \
    --save-slowest "$dir/slowest-$target" "tests/fuzz/corpus/$target"
done
