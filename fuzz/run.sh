#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer (fuzz/build.sh) and runs each for
# SECONDS (default 60), starting from its seed corpus, then prints each target's
# executions per second beside the floor of 1,000 a target must reach to be worth its
# time. JOBS sets the build's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
./tools/install-deps.sh
./fuzz/build.sh

# Inputs as long as a format needs: a 2.3 project of several sectors with objects
# runs to tens of kilobytes, past libFuzzer's guess from the seeds.
max_len() {
  case "$1" in
    fuzz_core_project_fuzz) echo 65536 ;;
    *) echo 0 ;;
  esac
}

summary=()
slow=0
for f in fuzz-build/bin/fuzz_*; do
  name=$(basename "$f")            # fuzz_<dir>_<name>_fuzz
  rest=${name#fuzz_}
  dir=${rest%%_*}
  target=${rest#*_}
  corpus=fuzz/$dir/${target%_fuzz}_corpus
  work=$(mktemp -d)
  log="$work.log"
  echo "== $name ($seconds s)"
  status=0
  "$f" -max_total_time="$seconds" -max_len="$(max_len "$name")" -print_final_stats=1 "$work" "$corpus" 2>"$log" || status=$?
  tail -n 20 "$log" | grep -v '^stat::' || true
  rate=$(awk '/^stat::average_exec_per_sec:/ { print $2 }' "$log")
  runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
  rate=${rate:-0}
  verdict=ok
  if [ "$status" -ne 0 ]; then verdict="FAILED (exit $status, log kept: $log)"; slow=1; else rm -f "$log"; fi
  if [ "$rate" -lt 1000 ]; then verdict="$verdict, BELOW 1000/s"; slow=1; fi
  summary+=("$(printf '%-34s %8s exec/s %10s runs   %s' "$name" "$rate" "${runs:-0}" "$verdict")")
  rm -rf "$work"
done
echo
echo "executions per second (floor 1000):"
printf '%s\n' "${summary[@]}"
exit "$slow"
