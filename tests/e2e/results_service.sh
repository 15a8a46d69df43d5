#!/usr/bin/env bash
# A player with a fresh install gets every game's results from the
# publisher's results service (a local one answering as it does):
#   Options/Result Manager, "Update/Download Results", tick all five games,
#   "Update". Every game's whole history arrives, page by page, without an
#   error box, and the Results Manager shows the latest draws and how old
#   they are. A second update with one game failing ends in one error box
#   that names that game; its file stays as it was.
# Usage: results_service.sh <pellora binary> <serve_service binary> <folder for pictures>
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
mkdir -p "$work/run" "$work/appdata/pellora" "$pictures"
data="$work/appdata/pellora"

start_x

# Saturday draws 1621 to 1719 (50 draws, two pages), the other games a page
# or more each.
mkfifo "$work/server-input"
"$serve" 120 --pause 300 tatts=1719 ozlotto=700 powerball=75 setforlife=1760 monwed=1700 \
  <"$work/server-input" >"$work/port" &
server=$!
exec 7>"$work/server-input"
port_known() { [ -s "$work/port" ]; }
wait_for "the server's port" port_known
port=$(head -n 1 "$work/port")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the server printed no port: $port"
base="http://127.0.0.1:$port/lotto"
for tag in TATTS_GAME OZLOTTO_GAME POWERBALL_GAME SETFORLIFE_GAME MONWED_TATTS_GAME; do
  echo "$tag $base"
done >"$work/run/lottourls"

# The made-up draws fall on their games' draw days (Set for Life's last on
# 31 May 2020, the others years before); on this day some games are out of
# date and some are not.
cd "$work/run"
APPDATA="$work/appdata" PELLORA_TODAY=20200601 "$pellora" 7>&- &
app=$!
main=$(wait_window '^Pellora$')

# Options, fifth item: "Result Manager".
pick_menu_item "$main" 125 67 5
manager=$(wait_window '^Results Manager$')
photograph "$manager" "$work/manager-before.png"

click "$manager" 520 37                  # "Update/Download Results"
update=$(wait_window '^Update Results$')
for y in 37 62 87 112 137; do            # every game
  click "$update" 40 "$y"
done
click "$update" 85 205                   # "Update"

# The first Saturday page is held back a while: the bar counts draws.
sleep 0.5
photograph "$update" "$pictures/update-results-service-counting.png"

lines_of() { [ -f "$data/$1" ] && wc -l <"$data/$1" || echo 0; }
all_stored() {
  [ "$(lines_of MondayWednesdayLotto.csv)" -eq 64 ]
}
wait_for "the five games' results" all_stored
# Events wait while the update finishes, so once this Close is handled the
# update is over.
photograph "$update" "$pictures/update-results-service.png"
click "$update" 240 205                  # "Close"
wait_window_gone '^Update Results$'
[ -z "$(xdotool search --onlyvisible --name '^Error encountered\.$' 2>/dev/null)" ] ||
  fail "an error box came up"

# A heading and every draw: Saturday's odd numbers 1621..1719, Oz Lotto
# 609..700, Powerball 1..75, Set for Life 1691..1760, Mon & Wed 1638..1700.
for expected in TattsLotto.csv:51 OzLotto.csv:93 Powerball.csv:76 SetForLife.csv:71 MondayWednesdayLotto.csv:64; do
  file=${expected%%:*}
  [ "$(lines_of "$file")" -eq "${expected#*:}" ] || fail "$file holds $(lines_of "$file") lines"
done
leftovers=$(find "$data" -name '*.new')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

photograph_change "$manager" "$pictures/results-manager-service.png" "$work/manager-before.png"

# The service goes away: the next update fails for the game asked for, in
# one error box naming it, and its file stays whole.
cp "$data/OzLotto.csv" "$work/oz-before.csv"
stop_process "$server"
server=
click "$manager" 520 37                  # "Update/Download Results"
update=$(wait_window '^Update Results$')
for y in 37 87 112 137; do               # all but Oz Lotto off
  click "$update" 40 "$y"
done
click "$update" 85 205                   # "Update"
box=$(wait_window '^Error encountered\.$')
photograph "$box" "$pictures/update-results-summary.png"
xdotool mousemove --sync --window "$box" 20 20 key Escape
wait_window_gone '^Error encountered\.$'
click "$update" 240 205                  # "Close"
wait_window_gone '^Update Results$'
[ -z "$(xdotool search --onlyvisible --name '^Error encountered\.$' 2>/dev/null)" ] ||
  fail "the error box came more than once"
cmp -s "$work/oz-before.csv" "$data/OzLotto.csv" || fail "the failed update changed the Oz Lotto file"

click "$manager" 662 37                  # "Close"
wait_window_gone '^Results Manager$'
click "$main" 620 67                     # "Quit"
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit, expected 0"
echo "passed"
