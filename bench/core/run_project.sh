#!/usr/bin/env bash
# Saving a full project (the map file and its information file, each written to a
# temporary, synced, renamed, the folder synced once) beside its peer, one fwrite of
# the project's bytes flushed to the disk, in the same run: wall time, medians of
# five repetitions (target: the save at most 2x the peer). The save includes encoding
# the map; the peer does not.
# Usage: bench/core/run_project.sh [BUILD_DIR]  (default: build)
source "$(dirname "$0")/../common.sh"
need_bench bench_core_project_bench
work=$(mktemp -d "${TMPDIR:-/tmp}/zv_project_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

csv="$work/result.csv"
"$bench" --benchmark_filter='BM_ProjectEncode|BM_ProjectSaveFile|BM_FwriteSyncSameBytes' --benchmark_min_time=0.5 \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv >"$csv" 2>"$work/bench.log"
# CSV: name,iterations,real_time,cpu_time,time_unit,...; the medians (wall time).
wall() { awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }' "$csv"; }
awk -v p="$(wall BM_FwriteSyncSameBytes)" -v e="$(wall BM_ProjectEncode)" -v s="$(wall BM_ProjectSaveFile)" 'BEGIN {
  printf "%-40s %8.2f ms\n", "fwrite + fdatasync of the bytes (peer)", p
  printf "%-40s %8.2f ms   %.2fx peer\n", "encoding the map alone", e, e / p
  printf "%-40s %8.2f ms   %.2fx peer   (target <= 2.00x)\n", "whole save, both files on the disk", s, s / p
}'
