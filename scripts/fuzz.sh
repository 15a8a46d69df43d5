#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each of them for
# SECONDS_PER_HARNESS seconds (default 60), one after the other.
#
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]
#
# Each harness first replays its past findings (fuzz/regressions/<harness>/),
# then fuzzes starting from its seed corpus (fuzz/corpus/<harness>/). New
# interesting inputs collect in build-fuzz/corpus/<harness>/ and carry over
# to the next run; an input that crashes, hangs, leaks or runs out of memory
# is written to build-fuzz/artifacts/<harness>/ and the script fails.
#
# Settings from the environment:
#   FUZZ_BUILD_DIR  build folder (default build-fuzz)
#   FUZZ_RSS_MB     memory limit per harness in MB (default 2048)
#   FUZZ_TIMEOUT    seconds one input may take before it counts as a hang (default 10)
#   FUZZ_JOBS       harnesses run at the same time (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
shift || true
# libFuzzer takes 0 as "for ever"; a run here always has an end.
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...] (seconds above 0)" >&2
  exit 2
fi
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
rss_mb=${FUZZ_RSS_MB:-2048}
timeout=${FUZZ_TIMEOUT:-10}
jobs=${FUZZ_JOBS:-1}

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for source in fuzz/fuzz_*.cpp; do
    harnesses+=("$(basename "$source" .cpp)")
  done
fi

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DPELLORA_FUZZ=ON \
  -DPELLORA_BUILD_TESTS=OFF -DPELLORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target "${harnesses[@]}"

# Leaks are part of what the harnesses look for; nothing is suppressed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_harness() {
  local harness=$1
  local binary="$build_dir/fuzz/$harness"
  local corpus="$build_dir/corpus/$harness"
  local artifacts="$build_dir/artifacts/$harness/"
  local log="$build_dir/logs/$harness.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"

  local regressions=()
  if [ -d "fuzz/regressions/$harness" ]; then
    mapfile -t regressions < <(find "fuzz/regressions/$harness" -type f | sort)
  fi
  if ((${#regressions[@]} > 0)); then
    if ! "$binary" -rss_limit_mb="$rss_mb" -timeout="$timeout" "${regressions[@]}" >"$log" 2>&1; then
      echo "$harness: a past finding fails again, see $log"
      return 1
    fi
  fi

  local seeds=()
  [ -d "fuzz/corpus/$harness" ] && seeds+=("fuzz/corpus/$harness")
  if "$binary" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" -timeout="$timeout" \
       -artifact_prefix="$artifacts" -print_final_stats=1 \
       "$corpus" "${seeds[@]}" >>"$log" 2>&1; then
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    echo "$harness: ${runs:-?} executions in ${seconds}s, no findings"
  else
    echo "$harness: FOUND A FAULT, input in $artifacts, log in $root/$log"
    grep -m3 -E 'ERROR|runtime error|property failed' "$log" || true
    return 1
  fi
}

failed=0
running=0
pids=()
for harness in "${harnesses[@]}"; do
  run_harness "$harness" &
  pids+=($!)
  running=$((running + 1))
  if ((running >= jobs)); then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
    running=$((running - 1))
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit $failed
