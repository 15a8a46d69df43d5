#!/usr/bin/env bash
# Installs what is missing, builds Pellora and runs every test. GUI tests run
# in a virtual X server. Then, in folders of their own so the plain build is
# never disturbed:
#   build-core/   the toolkit-free core alone (-DPELLORA_GUI=OFF) and its
#                 tests, with FLTK made unfindable and no X server;
#   build-asan/   the whole suite again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer, GUI tests included;
#   build-fuzz/   every fuzzing harness for a few seconds (clang, libFuzzer).
# Set PELLORA_QUICK_TEST=1 to run the plain suite only.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Downloads in the tests go to a server on this machine, never through a
# proxy that the environment may name for the program.
export NO_PROXY=127.0.0.1,localhost no_proxy=127.0.0.1,localhost
scripts/install-deps.sh
# No folder includes from a level above its own.
scripts/check-levels.sh

xvfb() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}

scripts/build.sh build
(cd build && xvfb ctest --output-on-failure -j"$(nproc)")

if [ "${PELLORA_QUICK_TEST:-0}" = 1 ]; then
  exit 0
fi

# The core must configure, build and pass its tests as on a machine without
# FLTK: the toolkit's CMake files are made unfindable and no display is
# offered.
scripts/build.sh build-core --no-warn-unused-cli -DPELLORA_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_FLTK=ON
(cd build-core && env -u DISPLAY ctest --output-on-failure -j"$(nproc)")

# The benchmarks measure speed, which the sanitizers would only distort.
scripts/build.sh build-asan -DPELLORA_SANITIZE=ON -DPELLORA_BUILD_BENCH=OFF
(
  cd build-asan
  # Our own code is never suppressed: the one suppression file names only
  # leaks inside the X and font libraries (see the file for why).
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan-third-party.supp:print_suppressions=0
  xvfb ctest --output-on-failure -j"$(nproc)"
)

# A few seconds per harness: enough to replay every past finding and show a
# fresh fault in the readers early; long runs are scripts/fuzz.sh's job.
scripts/fuzz.sh "${PELLORA_FUZZ_SECONDS:-10}"
