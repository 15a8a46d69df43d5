#!/usr/bin/env bash
# Checks that every folder of Pellora's code includes only from its own
# dependency level and the levels below it (README, "Dependency levels"), and
# that the toolkit is included only where windows live. Prints each include
# that breaks a level and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each folder, lowest first, with the folders it may include from. app/cli/
# is the command-line tool: toolkit-free, so it sits beside ui/ and app/,
# not above them.
declare -A allowed=(
  [base]="base"
  [games]="base games"
  [history]="base games history"
  [ui]="base games history ui"
  [app]="base games history ui app"
  [app/cli]="base games history app/cli"
)
declare -A toolkit=([ui]=1 [app]=1)

# The folder of a source file as a level: app/cli/x.cpp is app/cli.
level_of() {
  case "$1" in
    app/cli/*) echo app/cli ;;
    *) echo "${1%%/*}" ;;
  esac
}

# The level a project include names: "app/cli/X.h" is app/cli, "games/X.h"
# is games. Includes of other libraries (<...>) name no level.
included_level() {
  case "$1" in
    app/cli/*) echo app/cli ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

faults=0
while IFS= read -r file; do
  level=$(level_of "$file")
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=$(included_level "${BASH_REMATCH[1]}")
      [ -z "$target" ] && continue
      if [[ " ${allowed[$level]} " != *" $target "* ]]; then
        echo "$file:$line: $level/ includes ${BASH_REMATCH[1]}, from the level above it ($target/)"
        faults=$((faults + 1))
      fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(FL/[^>]+)\> ]]; then
      if [ -z "${toolkit[$level]:-}" ]; then
        echo "$file:$line: $level/ is toolkit-free but includes <${BASH_REMATCH[1]}>"
        faults=$((faults + 1))
      fi
    fi
  done < <(grep -n '#[[:space:]]*include' "$file" || true)
done < <(find base games history ui app -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) | sort)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the dependency levels" >&2
  exit 1
fi
echo "Every include keeps to its level."
