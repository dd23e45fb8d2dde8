#!/usr/bin/env bash
# Builds and runs every benchmark, printing each figure beside its peer where one
# exists (cp -r for the archive engine, xmllint --stream for the XML readers, giflib
# alone for the map picture export, plain icon blits for the sector view), with
# callgrind instruction counts where a run script makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
# Benchmarks that draw need no screen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)"
for b in build/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 "$@"
done
# Peer figures, where a benchmark brings a script that measures one.
for s in bench/*/run_*.sh; do
  [ -x "$s" ] || continue
  echo "== $s"
  "$s" build
done
