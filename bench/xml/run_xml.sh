#!/usr/bin/env bash
# Reads the full-map universe XML as the import does and prints its time beside
# xmllint's stream parse of the same file in the same run (target: at most 0.5x), the
# peak memory of the read beside the file's size (target: at most 2x), then the
# writer's speed beside the floor of writing as many bytes (target: 300 MB/s or more).
# Usage: bench/xml/run_xml.sh [build dir]
source "$(dirname "$0")/../common.sh"
need_bench bench_xml_universe_xml_bench
file=$(mktemp --suffix=.xml)
trap 'rm -f "$file"' EXIT
"$bench" --dump="$file"
size=$(stat -c %s "$file")
best=""
for _ in 1 2 3; do
  start=$(date +%s%N)
  xmllint --stream --noout "$file" 2>/dev/null
  end=$(date +%s%N)
  t=$(( (end - start) / 1000000 ))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done
read_line=$("$bench" --read="$file")
echo "full map: $((size / 1000000)) MB"
echo "xmllint --stream --noout: ${best} ms ($(( size / 1000 / (best > 0 ? best : 1) )) MB/s)"
echo "$read_line" | awk -v lint="$best" -v size="$size" '{
  for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
  printf "universe reader (file to map): %.0f ms = %.2fx xmllint (target <= 0.5x)\n", v["read_ms"], v["read_ms"] / (lint > 0 ? lint : 1)
  printf "peak memory: %.1f MB = %.2fx the file (%.1f MB before reading; target <= 2x)\n", v["peak_kb"] * 1024 / 1e6, v["peak_kb"] * 1024 / size, v["base_kb"] * 1024 / 1e6
}'
"$bench" --benchmark_filter='BM_(WriteFloor|WriteUniverseXml|ReadUniverseXml|ReadUniverseXmlFile|OpenUniverseXml)$' \
  --benchmark_min_time=0.5 --benchmark_format=console 2>/dev/null | tee /dev/stderr | awk '
  /^BM_WriteFloor/ { for (i = 1; i <= NF; i++) if ($i ~ /bytes_per_second=/) { sub(/.*=/, "", $i); floor = $i } }
  /^BM_WriteUniverseXml/ { for (i = 1; i <= NF; i++) if ($i ~ /bytes_per_second=/) { sub(/.*=/, "", $i); write = $i } }
  function mb(x) { u = substr(x, length(x) - 2); n = x + 0; return u == "G/s" ? n * 1024 : (u == "k/s" ? n / 1024 : n) }
  END { if (floor != "" && write != "") printf "writer: %.0f MiB/s = %.2fx the floor of writing as many bytes (target >= 300 MB/s)\n", mb(write), mb(write) / mb(floor) }'
