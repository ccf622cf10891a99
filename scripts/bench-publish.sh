#!/usr/bin/env bash
# Measures how long the category's product images take against what the
# JPEG codec alone needs on this machine's cores:
#   scripts/bench-publish.sh [N photos, default 40] [build folder, default build/bench]
# Makes N 12-megapixel photos, then times (a) the images of one category with
# factory settings, (b) the same with full-size images scaled to 600 pixels
# high and every fourth product turned, and for each the codec floor: the
# same decodes, scalings and encodes done with plain Qt calls on all cores.
# Prints each time, its ratio to the floor and the peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-40}
build=${2:-build/bench}
./scripts/build.sh "$build" Release -- merxly-driver >/dev/null
driver="$build/tests/merxly-driver"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "making $count photos of 12 megapixels on $(nproc) cores"
"$driver" bench-images make "$work/photos" "$count"

run() { # stage -> "seconds peak"
  rm -rf "$work/out"
  "$driver" bench-images "$1" "$work/photos" "$work/out" | awk '{print $2, $3}'
}
printf '%-8s %9s %9s %7s %10s\n' stage seconds floor ratio "peak MB"
for stage in plain scaled; do
  read -r floor_s floor_mb < <(run "floor-$stage")
  read -r s mb < <(run "$stage")
  ratio=$(awk -v a="$s" -v b="$floor_s" 'BEGIN { printf "%.2f", a / b }')
  printf '%-8s %9s %9s %7s %10s\n' "$stage" "$s" "$floor_s" "$ratio" "$mb (floor $floor_mb)"
done
