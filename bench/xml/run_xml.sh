#!/usr/bin/env bash
# Reads the full-map universe XML as the import does, each run a fresh process, and
# prints the median of three beside the median of three runs of xmllint's stream parse
# of the same file in the same run (target: at most 0.5x), and the peak memory the read
# added to the process beside the file's size (target: under 16 MB at any size), for
# the full map and for a file as large as the reader takes (1 GiB; skipped with
# ZV_BENCH_NO_HUGE=1). Then the writer's speed beside the floor of writing as many
# bytes (target: 300 MB/s or more). Everything goes to standard output, once.
# Usage: bench/xml/run_xml.sh [build dir]
source "$(dirname "$0")/../common.sh"
need_bench bench_xml_universe_xml_bench
work=$(mktemp -d "${TMPDIR:-/tmp}/zv_xml_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
# Milliseconds of one run of a command, its output dropped.
ms_of() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
field() { echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

compare() { # label, file
  local file=$2 size lint=() read=() beyond=() line calls=""
  size=$(stat -c %s "$file")
  for _ in 1 2 3; do
    lint+=("$(ms_of xmllint --stream --noout "$file")")
    line=$("$bench" --read="$file")
    read+=("$(field "$line" read_ms)")
    beyond+=("$(field "$line" beyond_kb)")
    calls=$(field "$line" progress_calls)
  done
  local l r b
  l=$(median3 "${lint[@]}")
  r=$(median3 "${read[@]}")
  b=$(median3 "${beyond[@]}")
  echo "$1: $(awk -v s="$size" 'BEGIN { printf "%.1f MB", s / 1e6 }') ($size bytes)"
  awk -v l="$l" -v r="$r" -v b="$b" -v s="$size" -v c="$calls" 'BEGIN {
    printf "  xmllint --stream --noout: %d ms (median of 3, %.0f MB/s)\n", l, s / 1000 / (l > 0 ? l : 1)
    printf "  universe reader (file to map): %.0f ms (median of 3 fresh processes) = %.2fx xmllint (target <= 0.5x)\n", r, r / (l > 0 ? l : 1)
    printf "  peak memory added by the read: %.1f MB beside a file of %.1f MB (target < 16 MB); %d progress calls\n", b * 1024 / 1e6, s / 1e6, c
  }'
}

"$bench" --dump="$work/full.xml"
compare "full map" "$work/full.xml"
if [ "${ZV_BENCH_NO_HUGE:-0}" != 1 ]; then
  # As large as the reader takes: the full map with objects it does not know in its
  # last sector, to exactly 1 GiB; one byte more is refused from its size, unread.
  "$bench" --dump="$work/huge.xml" --pad-to=$((1 << 30))
  compare "largest file taken (1 GiB)" "$work/huge.xml"
  rm -f "$work/huge.xml"
  truncate -s $(((1 << 30) + 1)) "$work/over.xml"
  start=$(date +%s%N)
  if "$bench" --read="$work/over.xml" >/dev/null 2>&1; then verdict="taken (wrong)"; else verdict="refused"; fi
  end=$(date +%s%N)
  echo "1 GiB + 1 byte: $verdict in $(((end - start) / 1000000)) ms"
fi

out=$("$bench" --benchmark_filter='BM_(WriteFloor|WriteUniverseXml|ReadUniverseXml|ReadUniverseXmlFile|OpenUniverseXml)$' \
  --benchmark_min_time=0.5 --benchmark_format=console 2>/dev/null)
echo "$out"
echo "$out" | awk '
  /^BM_WriteFloor/ { for (i = 1; i <= NF; i++) if ($i ~ /bytes_per_second=/) { sub(/.*=/, "", $i); floor = $i } }
  /^BM_WriteUniverseXml/ { for (i = 1; i <= NF; i++) if ($i ~ /bytes_per_second=/) { sub(/.*=/, "", $i); write = $i } }
  function mb(x) { u = substr(x, length(x) - 2); n = x + 0; return u == "G/s" ? n * 1024 : (u == "k/s" ? n / 1024 : n) }
  END { if (floor != "" && write != "") printf "writer: %.0f MiB/s = %.2fx the floor of writing as many bytes (target >= 300 MB/s)\n", mb(write), mb(write) / mb(floor) }'
