#!/usr/bin/env bash
# The text XML reader beside xmllint --stream on the same synthetic file of 20,000
# texts. Usage: bench/core/run_text_xml.sh [BUILD_DIR]  (default: build)
source "$(dirname "$0")/../common.sh"
need_bench bench_core_text_xml_bench
file=$(mktemp --suffix=.xml)
trap 'rm -f "$file"' EXIT
python3 tools/make_text_xml.py "$file" --entries 20000
bytes=$(stat -c %s "$file")
echo "synthetic text XML: $bytes bytes, 20000 texts"

# xmllint: best of 20 runs (process start included, as for any tool run).
best=""
for _ in $(seq 20); do
  s=$(date +%s%N)
  xmllint --stream --noout "$file"
  e=$(date +%s%N)
  t=$((e - s))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done
awk -v b="$bytes" -v t="$best" 'BEGIN { printf "xmllint --stream --noout: %.3f ms, %.1f MB/s\n", t / 1e6, b / (t / 1e9) / 1e6 }'

ZV_TEXT_XML="$file" "$bench" --benchmark_min_time=0.2 \
  --benchmark_format=console | grep -E "BM_|Benchmark|---"
