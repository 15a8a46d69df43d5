#!/usr/bin/env bash
# A player updates the stored results with the real program and uses them:
#   Options/Result Manager, "Update/Download Results", tick Tattslotto and
#   Oz Lotto, "Update". The local server has the Tattslotto file and answers
#   404 for Oz Lotto: the error box comes once, the Tattslotto file is stored
#   byte for byte, the Oz Lotto file stored before is kept as it was and no
#   ".new" file is left. "View Results" shows the new Tattslotto draws.
#   Back on the Tattslotto tab, a saved batch is opened, "Use Draw Results"
#   with draw number 0 takes the latest draw and its prizes, and the report
#   saved from "Check Numbers" holds the stored prizes and their total.
# Usage: results_manager.sh <pellora binary> <serve_results binary> <folder for pictures>
set -euo pipefail
pellora=$(realpath "$1") serve=$(realpath "$2") pictures=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

work=$(mktemp -d)
server=
app=
cleanup() {
  stop_process "$app"
  stop_process "$server"
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run" "$work/served" "$work/appdata/pellora" "$pictures"
data="$work/appdata/pellora"

# The publisher's Tattslotto file is served; Oz Lotto is not, so it is 404.
# Oz Lotto has a file stored from an earlier update.
cp "$here/data/TattsLotto.csv" "$work/served/"
cp "$here/../history/data/real-results/OzLotto.csv" "$data/OzLotto.csv"

start_x

# The server runs until this script ends (its stdin closes with the fifo's
# last writer) or its deadline passes.
mkfifo "$work/server-input"
"$serve" "$work/served" 120 <"$work/server-input" >"$work/port" &
server=$!
exec 7>"$work/server-input"
port_known() { [ -s "$work/port" ]; }
wait_for "the server's port" port_known
port=$(head -n 1 "$work/port")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the server printed no port: $port"
base="http://127.0.0.1:$port"
cat >"$work/run/lottourls" <<EOF
TATTS_GAME $base/TattsLotto.csv
OZLOTTO_GAME $base/OzLotto.csv
POWERBALL_GAME $base/Powerball.csv
SETFORLIFE_GAME $base/SetForLife.csv
MONWED_TATTS_GAME $base/MondayWednesdayLotto.csv
EOF

# A saved batch: the latest draw itself (division 1), five of its numbers
# and a supplementary (division 2), and a game that wins nothing.
printf 'TATTS_GAME\n3\n3\t11\t19\t27\t30\t33\n2\t3\t11\t19\t27\t30\n1\t4\t5\t6\t7\t8\n' >"$work/run/mine.tatts"

cd "$work/run"
# The file choosers open in the home folder, where the saved batch is.
own_home "$work/run"
APPDATA="$work/appdata" "$pellora" 7>&- &
app=$!
main=$(wait_window '^Pellora$')

# Options, fifth item: "Result Manager".
pick_menu_item "$main" 125 67 5
manager=$(wait_window '^Results Manager$')
photograph "$manager" "$work/manager-before.png"

click "$manager" 520 37                  # "Update/Download Results"
update=$(wait_window '^Update Results$')
click "$update" 40 37                    # "Tattslotto"
click "$update" 40 62                    # "Oz Lotto"
click "$update" 85 205                   # "Update"

box=$(wait_window '^Error encountered\.$')
photograph "$box" "$pictures/results-manager-download-error.png"
xdotool mousemove --sync --window "$box" 20 20 key Escape
wait_window_gone '^Error encountered\.$'
# Events wait while the update finishes, so once this Close is handled the
# update is over.
click "$update" 240 205                  # "Close"
wait_window_gone '^Update Results$'
[ -z "$(xdotool search --onlyvisible --name '^Error encountered\.$' 2>/dev/null)" ] ||
  fail "the error box came more than once"

cmp -s "$work/served/TattsLotto.csv" "$data/TattsLotto.csv" ||
  fail "the stored Tattslotto file differs from the one served"
cmp -s "$here/../history/data/real-results/OzLotto.csv" "$data/OzLotto.csv" ||
  fail "the failed Oz Lotto update changed the stored file"
leftovers=$(find "$data" -name '*.new')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

photograph "$manager" "$work/manager-after-update.png"
click "$manager" 272 180                 # Tattslotto's "View Results"
photograph_change "$manager" "$pictures/results-manager-tattslotto.png" "$work/manager-after-update.png"
click "$manager" 662 37                  # "Close"
wait_window_gone '^Results Manager$'

# File, first item: "Open", the saved batch, which lands on the Tattslotto tab.
pick_menu_item "$main" 40 67 1
choose_file "Load Tatts file" mine.tatts
type_into "$main" 490 172 0              # the draw number: 0 is the latest
photograph "$main" "$work/main-before-use.png"
click "$main" 525 217                    # "Use Draw Results"
photograph_change "$main" "$pictures/main-window-use-draw-results.png" "$work/main-before-use.png"

click "$main" 202 102                    # "Check Numbers"
results=$(wait_window '^Results$')
photograph "$results" "$pictures/results-window-stored-prizes.png"
click "$results" 57 362                  # its "Save"
choose_file "Save Results" report.txt
report_complete() { grep -q 'Total prize money won' report.txt 2>/dev/null; }
wait_for "the saved report" report_complete
grep -q '^Prize : \$1434203\.41$' report.txt || fail "no division 1 prize in the report: $(cat report.txt)"
grep -q '^Prize : \$9000\.00$' report.txt || fail "no division 2 prize in the report: $(cat report.txt)"
grep -q 'Total prize money won = \$1443203\.41' report.txt || fail "wrong total in the report: $(cat report.txt)"
click "$results" 357 362                 # its "Close"
wait_window_gone '^Results$'

click "$main" 620 67                     # "Quit"
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit, expected 0"
echo "passed"
