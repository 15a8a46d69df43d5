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

# Our sources (cppcheck names them relative to the project): the program, its libraries, the tests and the harnesses. The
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
      --file-filter='app/*' --file-filter='games/*' --file-filter='history/*' \
      --file-filter='ui/*' --file-filter='tests/*' --file-filter='fuzz/*' --file-filter='bench/*' \
      --library=googletest --library=libcurl \
      --enable=warning,performance,portability --inline-suppr \
      --suppress=missingIncludeSystem --suppress=unmatchedSuppression \
      --suppress="*:/usr/*" \
      -j"$(nproc)" --error-exitcode=1 --template='{file}:{line}: {severity}: {message} [{id}]'; then
  status=1
fi

echo "== clang-tidy"
# Three checks are off, everywhere or in one folder, each for a reason that
# holds for all the code it would flag:
#  - bugprone-easily-swappable-parameters flags every two neighbouring
#    parameters of one type, such as a date's day, month and year or a draw's
#    two supplementaries; those signatures are part of the design.
#  - clang-analyzer-cplusplus.NewDeleteLeaks in ui/: every widget
#    made with new belongs to the group being built, which deletes it; the
#    analyzer cannot see that ownership. Real leaks there are caught by the GUI tests
#    under LeakSanitizer (scripts/test.sh).
#  - clang-analyzer-deadcode.DeadStores in bench/: the benchmark library's
#    loop "for (auto _ : state)" never reads its variable by design.
checks='-*,bugprone-*,clang-analyzer-*,-bugprone-easily-swappable-parameters'
tidy_one() {
  local file=$1 file_checks=$checks
  case $file in
    */ui/*) file_checks+=',-clang-analyzer-cplusplus.NewDeleteLeaks' ;;
    */bench/*) file_checks+=',-clang-analyzer-deadcode.DeadStores' ;;
  esac
  clang-tidy --quiet --use-color=false -p "$build_dir" -checks="$file_checks" \
    -header-filter="$own" "$file" 2>/dev/null
}
export -f tidy_one
export checks build_dir own
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} bash -c 'tidy_one "$1"' _ {} \
  >"$build_dir/clang-tidy.log" || true
# The findings are the lines that name a file of ours with a warning or an
# error; the rest of the log is the notes that explain them.
if grep -E "^$root/.*: (warning|error):" "$build_dir/clang-tidy.log" | sort -u; then
  status=1
fi

if ((status == 0)); then
  echo "static checks clean"
fi
exit $status
