#!/usr/bin/env bash
# The program cannot start: the error box is the first and only window, and
# once it is closed the program ends with status 1.
# Usage: cannot_start.sh <pellora binary> <lottourls> <case> <folder for pictures>
#   case "no-lottourls": the working folder lacks the address list;
#   case "no-data-folder": APPDATA names a file, so no folder can be made.
set -euo pipefail
pellora=$1 lottourls=$2 case=$3 pictures=$4
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
app=
trap 'stop_process "$app"; stop_x; rm -rf "$work"' EXIT
mkdir -p "$work/run" "$pictures"
appdata="$work/appdata"
case "$case" in
  no-lottourls) ;;
  no-data-folder)
    cp "$lottourls" "$work/run/lottourls"
    echo "not a folder" >"$work/appdata"
    ;;
  *) fail "unknown case $case" ;;
esac
start_x

cd "$work/run"
# The player's configuration folder holds no lottourls of their own either.
APPDATA="$appdata" XDG_CONFIG_HOME="$work/config" "$pellora" &
app=$!
box=$(wait_window '^Error encountered\.$')
photograph "$box" "$pictures/error-box-$case.png"
[ -z "$(xdotool search --onlyvisible --name '^Pellora$' 2>/dev/null)" ] || fail "the main window is shown"

# The box's one button, "Close", answers Escape.
xdotool mousemove --sync --window "$box" 20 20 key Escape
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS, expected 1"
[ "$case" != no-data-folder ] || [ -f "$appdata" ] || fail "the file named by APPDATA was touched"
echo "passed"
