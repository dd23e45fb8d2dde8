#!/usr/bin/env bash
# The picture export of a full map beside its floor, giflib encoding the same
# 1384 x 1039 16-colour picture alone, both timed in the same run, in wall time and in
# CPU time (target: the export at most 3x the floor), then the instructions of one export and one floor encoding
# counted by callgrind, the figure that does not move with the machine's load.
# Usage: bench/core/run_picture.sh [BUILD_DIR]  (default: build)
source "$(dirname "$0")/../common.sh"
need_bench bench_core_map_picture_bench
work=$(mktemp -d "${TMPDIR:-/tmp}/zv_picture_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

csv="$work/result.csv"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.5 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv >"$csv" 2>"$work/bench.log"
# CSV: name,iterations,real_time,cpu_time,time_unit,...; the medians of three runs.
# Both times are shown: the export waits for its file to reach the disk (fsync), which
# costs wall time and no CPU time.
wall() { awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }' "$csv"; }
cpu() { awk -F, -v n="\"$1_median\"" '$1 == n { print $4 }' "$csv"; }
row() { # label, benchmark, target note
  awk -v l="$1" -v w="$(wall "$2")" -v c="$(cpu "$2")" -v fw="$(wall BM_Floor_GiflibEncode)" \
      -v fc="$(cpu BM_Floor_GiflibEncode)" -v t="$3" 'BEGIN {
    printf "%-30s wall %8.2f ms = %5.2fx floor   CPU %8.2f ms = %5.2fx floor%s\n", l, w, w / fw, c, c / fc, t
  }'
}
row "giflib encoding alone (floor)" BM_Floor_GiflibEncode ""
row "drawing the map" BM_DrawMap ""
row "drawing and encoding" BM_DrawAndEncode ""
row "whole export, file written" BM_PictureExport "   (target <= 3.00x)"

if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: no instruction counts"
  exit 0
fi
count() {
  local what=$1 fn=$2 out="$work/callgrind.$1"
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect="$fn()" --callgrind-out-file="$out" \
    "$bench" --once="$what" >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$out"
}
ir_export=$(count export ZvPictureExportOnce)
ir_floor=$(count floor ZvPictureFloorOnce)
awk -v x="$ir_export" -v f="$ir_floor" 'BEGIN {
  printf "%-34s %12d instructions\n", "giflib encoding alone (floor)", f
  printf "%-34s %12d instructions   %.2fx floor\n", "whole export, file written", x, x / f
}'
