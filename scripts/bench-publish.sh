#!/usr/bin/env bash
# Measures publishing against what the JPEG codec alone needs on this
# machine's cores, and loading against the size of the project:
#   scripts/bench-publish.sh [N photos, default 40] [build folder, default build/bench]
# Makes N photos (landscape and portrait, 5 to 24 megapixels), then times,
# best of 3 and each back to back with its floor: (a) the images of one
# category with factory settings, (b) with full-size images scaled to 600
# pixels high and every fourth product turned, (c) with a text watermark; the
# floor does the same decodes, scalings, marks and encodes with plain Qt
# calls on all cores, straight from the files. Then Publish All over the
# photos (project load, pages and images) with the shares of the pages and
# scripts and of the end-of-run flush to the disk,
# Publish All over 100 categories of 100 products without pictures, the
# peak memory of each, publishing each of the two shops again over the site
# just written against publishing it into an empty folder (best of 3, wall
# and CPU seconds), the user's load of a project of 50,000 and 100,000
# products from its file (every picture looked for, CPU seconds against the
# 0.4 s goal), and the project reader's time per product for 10,000 to
# 100,000 products, and a Publish New over a picture record of a million
# stale entries. Ends with the load average the run saw.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-40}
build=${2:-build/bench}
./scripts/build.sh "$build" Release -- merxly-driver >/dev/null
reader_bench=""
if ./scripts/build.sh "$build" Release -- merxly_reader_bench >/dev/null 2>&1; then
  reader_bench="$build/tests/bench/merxly_reader_bench"
fi
driver="$build/tests/merxly-driver"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# What the runs keep between them stays with the benchmark.
export XDG_CACHE_HOME="$work/cache"

echo "making $count photos on $(nproc) cores; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$driver" bench-images make "$work/photos" "$count"

run() { # stage -> "seconds peak [load flush seconds]"
  rm -rf "$work/out"
  "$driver" bench-images "$1" "$work/photos" "$work/out" 2>/dev/null | cut -d' ' -f2-
}
best() { # stage -> best of 3 "seconds peak [load flush seconds]"
  for _ in 1 2 3; do run "$1"; done | sort -n | head -n 1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# CPU seconds are the steady figure on a shared machine; the best of 3 is
# taken by them.
printf '%-10s %9s %9s %7s %9s %9s %7s %9s %9s %7s\n' work seconds floor ratio \
  "CPU s" "floor CPU" ratio "peak MB" "floor MB" ratio
for stage in plain scaled watermark; do
  f_best="" ; p_best=""
  for _ in 1 2 3; do # back to back: floor, then program
    f_best=$(printf '%s\n%s\n' "$f_best" "$(run "floor-$stage")" | sed '/^$/d' | sort -k3 -n | head -n 1)
    p_best=$(printf '%s\n%s\n' "$p_best" "$(run "$stage")" | sed '/^$/d' | sort -k3 -n | head -n 1)
  done
  read -r floor_s floor_mb floor_cpu <<<"$f_best"
  read -r s mb cpu <<<"$p_best"
  printf '%-10s %9s %9s %7s %9s %9s %7s %9s %9s %7s\n' "$stage" "$s" "$floor_s" \
    "$(ratio "$s" "$floor_s")" "$cpu" "$floor_cpu" "$(ratio "$cpu" "$floor_cpu")" \
    "$mb" "$floor_mb" "$(ratio "$mb" "$floor_mb")"
done

# The image writer alone and the whole run back to back, so that both see
# the same load on a shared machine.
w_best="" ; r_best=""
for _ in 1 2 3; do
  w_best=$(printf '%s\n%s\n' "$w_best" "$(run plain)" | sed '/^$/d' | sort -n | head -n 1)
  r_best=$(printf '%s\n%s\n' "$r_best" "$(run publish)" | sed '/^$/d' | sort -n | head -n 1)
done
read -r writer_s _ <<<"$w_best"
read -r publish_s publish_mb load_s flush_s run_s pictures_s waited_s <<<"$r_best"
# The run's own account: what it did with no picture in work, its flush
# apart, is the pages' and the scripts' time.
share() { awk -v a="$1" -v p="$publish_s" 'BEGIN { s = a / p * 100; if (s < 0) s = 0; printf "%.1f", s }'; }
pages_s=$(awk -v r="$run_s" -v i="$pictures_s" -v f="$flush_s" 'BEGIN { printf "%.4f", r - i - f }')
# The same found from outside: the run less its load, the image writer
# alone and the flush. A remainder of separate runs, so only a cross-check.
rest_s=$(awk -v p="$publish_s" -v l="$load_s" -v i="$writer_s" -v f="$flush_s" \
  'BEGIN { printf "%.3f", p - l - i - f }')
echo
echo "Publish All, $count photos, factory settings: $publish_s s, peak $publish_mb MB;" \
  "project load $load_s s; pictures in work $pictures_s s, of which the run waited for" \
  "them $waited_s s; pages and scripts $(share "$pages_s") % of the run ($pages_s s" \
  "with no picture in work); flush to the disk at the end $(share "$flush_s") % ($flush_s s)"
echo "  cross-check: the run less the load, the image writer alone ($writer_s s) and" \
  "the flush leaves $(share "$rest_s") % ($rest_s s); the run itself took $run_s s of" \
  "the $publish_s s"

# Publish New after one product was given another photo, against the Publish
# All before it in the same process; best of 3 by the Publish New.
new_best=$(for _ in 1 2 3; do
  rm -rf "$work/out" "$XDG_CACHE_HOME"
  "$driver" bench-images publish-new "$work/photos" "$work/out" 2>/dev/null | cut -d' ' -f2-
done | sort -k2 -n | head -n 1)
read -r all_s new_s all_cpu new_cpu <<<"$new_best"
echo "Publish New with one product changed (another photo): $new_s s ($new_cpu s CPU)" \
  "against Publish All $all_s s ($all_cpu s CPU): $(ratio "$new_s" "$all_s") of the time," \
  "$(ratio "$new_cpu" "$all_cpu") of the CPU"

read -r text_s text_mb text_load_s text_flush_s _ < <(best text)
echo "Publish All, 100 categories x 100 products without pictures: $text_s s," \
  "peak $text_mb MB; project load $text_load_s s; flush at the end $text_flush_s s"

# The shop unchanged, published again over its site: the same process
# publishes it into an empty folder first, so both see the same load.
echo
printf '%-30s %9s %9s %7s %9s %9s %7s\n' "publish again" "fresh s" "again s" ratio \
  "fresh CPU" "again CPU" ratio
for shop in republish retext; do
  fw=""; fc=""; aw=""; ac=""
  for _ in 1 2 3; do
    read -r w1 c1 w2 c2 _ <<<"$(run "$shop")"
    fw=$(printf '%s\n%s\n' "$fw" "$w1" | sed '/^$/d' | sort -n | head -n 1)
    fc=$(printf '%s\n%s\n' "$fc" "$c1" | sed '/^$/d' | sort -n | head -n 1)
    aw=$(printf '%s\n%s\n' "$aw" "$w2" | sed '/^$/d' | sort -n | head -n 1)
    ac=$(printf '%s\n%s\n' "$ac" "$c2" | sed '/^$/d' | sort -n | head -n 1)
  done
  label="$count photos"
  [ "$shop" = retext ] && label="100 x 100 text"
  printf '%-30s %9s %9s %7s %9s %9s %7s\n' "$label" "$fw" "$aw" "$(ratio "$aw" "$fw")" \
    "$fc" "$ac" "$(ratio "$ac" "$fc")"
done

load() { # products -> best of 3 "seconds peak cpu"
  for _ in 1 2 3; do
    rm -rf "$work/load"
    "$driver" bench-images load "$work/photos" "$work/load" "$1" 2>/dev/null | cut -d' ' -f2-
  done | sort -k3 -n | head -n 1
}
read -r load50_s load50_mb load50_cpu < <(load 50000)
read -r load100_s _ load100_cpu < <(load 100000)
echo "the user's load of 50,000 products (pictures in one folder, from the file):" \
  "$load50_cpu s CPU, $load50_s s, peak $load50_mb MB; $(ratio "$load50_cpu" 0.4) of the 0.4 s" \
  "goal; 100,000 products $load100_cpu s CPU ($load100_s s), $(ratio "$load100_cpu" "$load50_cpu")" \
  "times 50,000"

if [ -n "$reader_bench" ]; then
  echo
  echo "project reader, median of 3 (per_product in seconds: 2.5u is 2.5 us):"
  "$reader_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_filter=. 2>/dev/null | grep -E '_median|Benchmark' || true
fi
echo
# A picture record grown by years of publishing: a million entries for
# pictures that are gone, read and pruned by a Publish New of 12 pictures.
"$driver" bench-record make "$work/record" 1000000 >/dev/null 2>&1
read -r _ rec_s rec_cpu rec_mb rec_before rec_after < <("$driver" bench-record run "$work/record" 2>/dev/null)
echo "Publish New of 12 pictures over a record of 1,000,000 stale entries ($rec_before bytes):" \
  "$rec_s s, $rec_cpu s CPU, peak $rec_mb MB; the record keeps $rec_after bytes"
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
