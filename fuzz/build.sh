#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in fuzz-build, and only them and what they
# link (the rest of the project is built with the default compiler by test.sh): the
# targets named, or else all of them. JOBS sets the parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Line tables are all a sanitizer report needs for file and line, at under half the
# compile time of full debug information.
CC=clang CXX=clang++ cmake -S . -B fuzz-build -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -gline-tables-only -DNDEBUG" -DZV_FUZZ=ON -DZV_BENCH=OFF >/dev/null
cmake --build fuzz-build -j "${JOBS:-$(nproc)}" --target "${@:-zv_fuzz_targets}"
