#!/usr/bin/env bash
# Prints xmllint's time to stream-parse the full-map universe XML beside ours.
# Usage: bench/xml/run_xml.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bench="$build/bin/bench_xml_universe_xml_bench"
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
echo "full map: $((size / 1000000)) MB"
echo "xmllint --stream --noout: ${best} ms ($(( size / 1000 / (best > 0 ? best : 1) )) MB/s)"
"$bench" --benchmark_filter='BM_(Write|Read)UniverseXml' --benchmark_min_time=0.5
