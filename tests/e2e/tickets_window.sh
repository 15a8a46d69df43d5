#!/usr/bin/env bash
# A player checks tickets against the whole stored history with the real
# program: Options/Tickets, the tickets typed into the list (plain games with
# blanks and commas, and a System entry), "All stored draws", "Check", then
# "Export..." and "Save report..." through the file chooser. The exported
# table is byte for byte what `pellora-cli history FILE --results tatts
# --tsv` writes for the same tickets and data folder, and the report what it
# writes without --tsv. Then the Results Manager's "Statistics" button opens
# the statistics of the stored draws.
# Usage: tickets_window.sh <pellora binary> <pellora-cli binary> <folder for pictures>
set -euo pipefail
pellora=$(realpath "$1") cli=$(realpath "$2") pictures=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

work=$(mktemp -d)
app=
cleanup() {
  stop_process "$app"
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run" "$work/appdata/pellora" "$pictures"
# Saturday draws on both sides of draw 4093, where Division 6 changed.
cp "$here/../history/data/eras/TattsLotto.csv" "$work/appdata/pellora/"
cp "$here/../../resources/lottourls" "$work/run/lottourls"

# The tickets as the player types them, and the same tickets as a file.
typed=("5 12 24 26 34 37" "2, 3, 12, 24, 26, 34" "1 7 22 28 36 14" "System 8: 3 11 21 24 29 38 12 16"
  "41,20 16 5 12 10")
printf 'TATTS_SYSTEM\n5\nGAME\t5\t12\t24\t26\t34\t37\nGAME\t2\t3\t12\t24\t26\t34\nGAME\t1\t7\t14\t22\t28\t36\n%s\n%s\n' \
  "$(printf 'SYSTEM\t8\t3\t11\t12\t16\t21\t24\t29\t38')" "$(printf 'GAME\t5\t10\t12\t16\t20\t41')" >"$work/mine.tatts"

start_x
# The choosers open in the home folder: the working folder here.
own_home "$work/run"
cd "$work/run"
APPDATA="$work/appdata" "$pellora" &
app=$!
main=$(wait_window '^Pellora$')

# Options, sixth item: "Tickets".
pick_menu_item "$main" 125 67 6
tickets=$(wait_window '^Tickets$')

click "$tickets" 200 300                 # into the list
for line in "${typed[@]}"; do
  xdotool type --delay 5 -- "$line"
  xdotool key Return
done
click "$tickets" 30 612                  # "All stored draws"
photograph "$tickets" "$work/before-check.png"
click "$tickets" 60 700                  # "Check"
photograph_change "$tickets" "$pictures/tickets-window.png" "$work/before-check.png"

# Takes the name the chooser offers: the file of that name in the working
# folder.
accept_offered() {
  local title=$1 chooser
  chooser=$(wait_window "^$title\$")
  xdotool windowfocus "$chooser" 2>/dev/null || true
  xdotool key Return
  wait_window_gone "^$title\$"
}
file_written() { [ -s "$1" ]; }

click "$tickets" 600 700                 # "Export..."
accept_offered "Export Wins"
wait_for "the exported table" file_written "$work/run/wins.tsv"
click "$tickets" 470 700                 # "Save report..."
accept_offered "Save Report"
wait_for "the saved report" file_written "$work/run/tickets-report.txt"

APPDATA="$work/appdata" "$cli" history "$work/mine.tatts" --results tatts --tsv >"$work/cli.tsv"
APPDATA="$work/appdata" "$cli" history "$work/mine.tatts" --results tatts >"$work/cli.txt"
[ "$(wc -l <"$work/cli.tsv")" -gt 5 ] || fail "the tickets won too little to compare: $(cat "$work/cli.tsv")"
cmp -s "$work/run/wins.tsv" "$work/cli.tsv" ||
  fail "the exported table differs from pellora-cli's: $(diff "$work/run/wins.tsv" "$work/cli.tsv" | head -20)"
cmp -s "$work/run/tickets-report.txt" "$work/cli.txt" ||
  fail "the saved report differs from pellora-cli's: $(diff "$work/run/tickets-report.txt" "$work/cli.txt" | head -20)"

click "$tickets" 940 700                 # "Close"
wait_window_gone '^Tickets$'

# Options, fifth item: "Result Manager"; its "Statistics" button.
pick_menu_item "$main" 125 67 5
manager=$(wait_window '^Results Manager$')
photograph "$manager" "$pictures/results-manager-with-tickets-and-statistics.png"
click "$manager" 155 180                 # "Statistics"
statistics=$(wait_window '^Number Statistics$')
photograph "$statistics" "$pictures/number-statistics.png"
click "$statistics" 940 615              # its "Close"
wait_window_gone '^Number Statistics$'
click "$manager" 662 37                  # the Results Manager's "Close"
wait_window_gone '^Results Manager$'

click "$main" 620 67                     # "Quit"
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit, expected 0"
echo "passed"
