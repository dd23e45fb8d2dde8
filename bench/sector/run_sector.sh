#!/usr/bin/env bash
# Sector view painting: the benchmark's times beside the floor (the same icons
# blitted with no other work) measured in the same run, then the stable figure:
# instructions per painted viewport under callgrind, for the view and the floor.
# Usage: bench/sector/run_sector.sh [build-dir]   (default: build)
source "$(dirname "$0")/../common.sh"
need_bench bench_sector_sector_view_bench

"$bench" --benchmark_min_time=0.5

if ! command -v valgrind >/dev/null; then
  echo "valgrind not installed: no instruction counts" >&2
  exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/sector_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Instructions of one --paint-once run (100 paints plus the start-up), minus the
# start-up measured by a run that paints nothing, per paint.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$bench" "$@" >/dev/null 2>"$work/cg.log"
  awk '/^summary:/ { print $2 }' "$work/cg.out"
}
base=$(count --paint-once=1,floor --paints=0)
for zoom in 1 16; do
  view=$(count --paint-once=$zoom)
  floor=$(count --paint-once=$zoom,floor)
  awk -v z="$zoom" -v v="$view" -v f="$floor" -v b="$base" 'BEGIN {
    pv = (v - b) / 100; pf = (f - b) / 100
    printf "zoom %2d: %10.0f instructions per viewport, floor %10.0f, %.2fx floor (target <= 2.00x)\n", z, pv, pf, pv / pf
  }'
done
