# The start every benchmark run script shares; each sources it first, so a script is
# run from anywhere and finds its program the same way.
# After it: strict mode, the checkout's root as the working folder, `build` the build
# folder (the script's first argument, default build), and `need_bench NAME`, which sets
# `bench` to that benchmark program or stops with what to build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
need_bench() {
  bench="$build/bin/$1"
  if [ ! -x "$bench" ]; then
    echo "no $bench: build the target $1 first" >&2
    exit 1
  fi
}
