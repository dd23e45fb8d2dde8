#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer (fuzz/build.sh) and runs each for
# SECONDS (default 60), starting from its seed corpus, then prints each target's
# executions per second beside the floor of 1,000 a target must reach to be worth its
# time. JOBS sets the build's parallelism (default: every core).
#
# A target fails the run (exit 1) when libFuzzer ends it with an error: a crash, a
# leak, a sanitizer report (undefined behaviour included) or an input that hangs.
# Below the floor it fails the run too on a quiet machine; on a busy one it is only a
# warning, since the figure then tells of the machine more than of the target. The
# machine is busy when, at the end of the target's run, the load average of the last
# minute less the fuzzer's own 1 is at least half the number of cores.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
floor=1000
./tools/install-deps.sh
./fuzz/build.sh

# The fuzz build lets a report of undefined behaviour go on; a run must stop there,
# whatever else the caller's options ask (the last setting of an option wins).
export UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1

# Inputs as long as a format needs: a 2.3 project of several sectors with objects
# runs to tens of kilobytes, past libFuzzer's guess from the seeds.
max_len() {
  case "$1" in
    fuzz_core_project_fuzz) echo 65536 ;;
    *) echo 0 ;;
  esac
}

cores=$(nproc)
busy=$(awk -v c="$cores" 'BEGIN { print c / 2 + 1 }') # the load at which the machine is busy
echo "rule: a crash, leak or sanitizer report fails the run; so does a target below $floor exec/s,"
echo "      unless the machine was busy (1-minute load of $busy or more on $cores cores): then a warning"

summary=()
failed=0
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
  load=$(cut -d' ' -f1 /proc/loadavg)
  tail -n 20 "$log" | grep -v '^stat::' || true
  rate=$(awk '/^stat::average_exec_per_sec:/ { print $2 }' "$log")
  runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
  rate=${rate:-0}
  verdict=ok
  if [ "$status" -ne 0 ]; then
    verdict="FAILED (exit $status, log kept: $log)"
    failed=1
  elif [ "$rate" -lt "$floor" ]; then
    if awk -v l="$load" -v b="$busy" 'BEGIN { exit !(l >= b) }'; then
      verdict="warning: below $floor/s on a busy machine (load $load on $cores cores)"
    else
      verdict="SLOW: below $floor/s on a quiet machine (load $load on $cores cores)"
      failed=1
    fi
  fi
  [ "$status" -ne 0 ] || rm -f "$log"
  summary+=("$(printf '%-34s %8s exec/s %10s runs   %s' "$name" "$rate" "${runs:-0}" "$verdict")")
  rm -rf "$work"
done
echo
echo "executions per second (floor $floor):"
printf '%s\n' "${summary[@]}"
exit "$failed"
