#!/usr/bin/env bash
# Static checks of Pellora's own code: cppcheck and clang-tidy (its
# bugprone-* and clang-analyzer-* checks). Both read the compile commands of
# the plain build (build/compile_commands.json), which is configured first if
# it is missing. A warning that stays is explained where it stands, with an
# inline suppression naming the check and the reason. Exits non-zero when
# either tool reports anything.
#
#   scripts/check-static.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_dir=${1:-build}

scripts/install-deps.sh
if [ ! -f "$build_dir/compile_commands.json" ]; then
  cmake -S . -B "$build_dir" >/dev/null
fi

# Our sources: the program, its libraries, the tests and the harnesses. The
# toolkit's, libcurl's and GoogleTest's headers are not ours to mend.
own='^'"$root"'/(app|games|history|ui|resources|tests|bench|fuzz)/'
mapfile -t sources < <(grep -o '"file": *"[^"]*"' "$build_dir/compile_commands.json" |
                       sed 's/.*"file": *"\(.*\)"/\1/' | grep -E "$own" | sort -u)

status=0

echo "== cppcheck"
# unusedFunction needs the whole program at once and misreads the callbacks
# handed to the toolkit; missingIncludeSystem only says that system headers
# were not parsed, which is intended.
if ! cppcheck --quiet --project="$build_dir/compile_commands.json" \
      --file-filter="$root/app/*" --file-filter="$root/games/*" --file-filter="$root/history/*" \
      --file-filter="$root/ui/*" --file-filter="$root/tests/*" --file-filter="$root/fuzz/*" \
      --file-filter="$root/bench/*" \
      --enable=warning,performance,portability --inline-suppr \
      --suppress=missingIncludeSystem --suppress=unmatchedSuppression \
      --suppress="*:/usr/*" \
      -j"$(nproc)" --error-exitcode=1 --template='{file}:{line}: {severity}: {message} [{id}]'; then
  status=1
fi

echo "== clang-tidy"
checks='-*,bugprone-*,clang-analyzer-*'
if ! run-clang-tidy -quiet -p "$build_dir" -j "$(nproc)" -checks="$checks" \
      -header-filter="$own" "${sources[@]}" >"$build_dir/clang-tidy.log" 2>&1; then
  status=1
fi
# run-clang-tidy prints every command it ran; the findings are the lines that
# name a file of ours with a warning or error.
if grep -E "^$root/.*: (warning|error):" "$build_dir/clang-tidy.log" | sort -u; then
  status=1
fi

if ((status == 0)); then
  echo "static checks clean"
fi
exit $status
