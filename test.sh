#!/usr/bin/env bash
# Installs what is missing, builds twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test on both builds; one fuzz target is
# built as well (with clang), not run.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

jobs=$(nproc)
# ccache keeps rebuilds of a fresh clone short on the same machine; paths are taken
# relative to the checkout, so every clone shares one cache.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
  cmake --build "$dir" -j "$jobs"
}
# The plain build is optimised as a release (-O2, asserts off) without debug
# information: compiling it is about a third of the cost at -O2 -g, and nothing the
# tests check depends on it. The sanitizer build keeps full debug information for its
# reports.
build build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=OFF
# CMake's default generator (Unix Makefiles) orders rules across folders by targets
# only, where Ninja also follows files: build what compiles in a picture drawn by a
# tool of another folder with it too (a few steps; the compiler cache has the rest).
cmake -S . -B build-make "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BENCH=OFF >/dev/null
cmake --build build-make -j "$jobs" --target zv_builtin_pictures >/dev/null
# One fuzz target built as fuzz/run.sh builds them all (clang, libFuzzer, the
# sanitizers) shows a change that breaks that build before the fuzzers next run, in
# about half a minute on two cores; all ten take some two minutes.
JOBS=$jobs ./fuzz/build.sh fuzz_crypter_unpack_fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build && ctest --output-on-failure -j "$jobs")
(cd build-asan && ctest --output-on-failure -j "$jobs")
