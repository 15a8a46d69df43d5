#!/usr/bin/env bash
# A player's session with the real program: type a number of games, generate,
# type a draw, check, read the Results window, open a menu, quit.
# Usage: generate_check.sh <pellora binary> <lottourls> <folder for pictures>
set -euo pipefail
pellora=$1 lottourls=$2 pictures=$3
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
app=
trap 'stop_process "$app"; stop_x; rm -rf "$work"' EXIT
mkdir -p "$work/run" "$pictures"
cp "$lottourls" "$work/run/lottourls"
start_x

cd "$work/run"
APPDATA="$work/appdata" "$pellora" &
app=$!
main=$(wait_window '^Pellora$')

# The data folder is made at start, below APPDATA.
[ -d "$work/appdata/pellora" ] || fail "no data folder below APPDATA"

type_into "$main" 507 100 5          # "Number of Games"
click "$main" 67 102                 # "Generate Numbers"

# The Tattslotto draw: six numbers and two supplementaries.
x=62
for n in 3 9 17 23 31 40; do
  type_into "$main" "$x" 195 "$n"
  x=$((x + 40))
done
type_into "$main" 352 195 12
type_into "$main" 392 195 44
photograph "$main" "$pictures/main-window-generated.png"

click "$main" 202 102                # "Check Numbers"
results=$(wait_window '^Results$')
photograph "$results" "$pictures/results-window.png"
click "$results" 355 362             # its "Close"
wait_window_gone '^Results$'

# Lotto Strike: enough games that some win, so the report lists wins.
click "$main" 405 135                # the "Lotto Strike" tab
type_into "$main" 507 100 300
click "$main" 67 102
x=62
for n in 7 12 30 41; do
  type_into "$main" "$x" 190 "$n"
  x=$((x + 40))
done
photograph "$main" "$pictures/main-window-lotto-strike.png"
click "$main" 202 102
results=$(wait_window '^Results$')
photograph "$results" "$pictures/results-window-wins.png"
click "$results" 355 362
wait_window_gone '^Results$'

# Winning Divisions, first item: Saturday Lotto's table as played today.
click_and_wait_popup "$main" 250 67
click "$main" 220 92
divisions=$(wait_window '^Saturday Lotto \(2020 on\) Divisions$')
photograph "$divisions" "$pictures/saturday-divisions.png"
xdotool mousemove --sync --window "$divisions" 100 100 key Escape
wait_window_gone '^Saturday Lotto \(2020 on\) Divisions$'

click "$main" 620 67                 # "Quit"
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit, expected 0"

# It writes nothing into the working folder.
[ "$(ls -A "$work/run")" = "lottourls" ] || fail "unexpected files: $(ls -A "$work/run")"
echo "passed"
