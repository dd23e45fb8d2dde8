#!/usr/bin/env bash
# Runs the archive engine benchmark and times `cp -r` of the same 200 MB tree on
# the same run, then prints pack and unpack beside the copy and the cipher speeds.
# Usage: bench/crypter/run_crypter.sh [build-dir]   (default: build)
source "$(dirname "$0")/../common.sh"
need_bench bench_crypter_archive_bench

work=$(mktemp -d "${TMPDIR:-/tmp}/catvault_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

csv="$work/result.csv"
mem_csv="$work/memory.csv"
# The memory benchmark has counters of its own, and the CSV output wants the same
# counters in every row of one run: it runs on its own.
ZV_CRYPTER_BENCH_DIR="$work" "$bench" --benchmark_min_time=0.5 --benchmark_format=csv \
  --benchmark_filter='^BM_(Pack|Unpack|CryptCatBuffer|CryptDatBuffer)/' >"$csv" 2>"$work/bench.log"
ZV_CRYPTER_BENCH_DIR="$work" "$bench" --benchmark_format=csv \
  --benchmark_filter='^BM_UnpackCatalogueMemory' >"$mem_csv" 2>>"$work/bench.log"

# Three copies of the tree the benchmark made, each started like a benchmark run:
# no earlier copy in place and no writeback pending; the mean is set beside the
# benchmark's mean of three runs.
total_cp=0
for _ in 1 2 3; do
  rm -rf "$work/copy"
  sync
  start=$(date +%s%N)
  cp -r "$work/tree" "$work/copy"
  end=$(date +%s%N)
  total_cp=$(( total_cp + (end - start) / 1000 ))
done
cp_ms=$(awk -v t="$total_cp" 'BEGIN { printf "%.1f", t / 3000 }')
rm -rf "$work/copy"
tree_mb=$(( $(du -sb "$work/tree" | cut -f1) / 1000000 ))
files=$(find "$work/tree" -type f | wc -l)

# CSV: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,...
row() { awk -F, -v n="\"$1\"" '$1 == n { print $0 }' "$csv"; }
pack_ms=$(row BM_Pack/iterations:3/real_time | cut -d, -f3)
unpack_ms=$(row BM_Unpack/iterations:3/real_time | cut -d, -f3)

echo "tree: $files files, $tree_mb MB"
awk -v p="$pack_ms" -v u="$unpack_ms" -v c="$cp_ms" 'BEGIN {
  printf "%-22s %10.1f ms\n", "cp -r (mean of 3)", c
  printf "%-22s %10.1f ms   %.2fx cp -r   (target <= 1.50x)\n", "pack (mean of 3)", p, p / c
  printf "%-22s %10.1f ms   %.2fx cp -r   (target <= 1.50x)\n", "unpack (mean of 3)", u, u / c
}'
# Counters follow the fixed columns; they are found by their header names.
col() { awk -F, -v c="$1" 'NR == 1 { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == c) print i } }' "$mem_csv"; }
mem_row=$(awk -F, -v n='"BM_UnpackCatalogueMemory/iterations:1/real_time"' '$1 == n { print $0 }' "$mem_csv")
cat_mb=$(echo "$mem_row" | cut -d, -f"$(col catalogue_MB)")
peak_mb=$(echo "$mem_row" | cut -d, -f"$(col peak_MB)")
awk -v c="$cat_mb" -v p="$peak_mb" 'BEGIN {
  printf "%-22s %10.1f MB   for a catalogue of %.1f MB (1,000,000 entries): %.2fx   (target <= 2x)\n", "unpack peak memory", p, c, p / c
}'
for name in 'BM_CryptCatBuffer/65536' 'BM_CryptCatBuffer/16777216' 'BM_CryptDatBuffer/65536' 'BM_CryptDatBuffer/16777216'; do
  bps=$(row "$name" | cut -d, -f6)
  awk -v n="$name" -v b="$bps" 'BEGIN { printf "%-28s %6.2f GB/s   (target >= 2 GB/s)\n", n, b / 1e9 }'
done
