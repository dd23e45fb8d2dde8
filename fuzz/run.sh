#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer and runs each for SECONDS
# (default 60), starting from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
./tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B fuzz-build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZV_FUZZ=ON -DZV_BENCH=OFF >/dev/null
cmake --build fuzz-build -j "$(nproc)"
for f in fuzz-build/bin/fuzz_*; do
  name=$(basename "$f")            # fuzz_<dir>_<name>_fuzz
  rest=${name#fuzz_}
  dir=${rest%%_*}
  target=${rest#*_}
  corpus=fuzz/$dir/${target%_fuzz}_corpus
  work=$(mktemp -d)
  echo "== $name ($seconds s)"
  "$f" -max_total_time="$seconds" "$work" "$corpus"
  rm -rf "$work"
done
