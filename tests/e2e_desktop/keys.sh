#!/usr/bin/env bash
# The keys of the main window and the Results window, pressed as a player
# does, each reaching its operation; the main window's title following Open,
# Save and the tabs; the file chooser opening in the home folder, then in
# the folder of the file chosen last.
# Usage: keys.sh PELLORA
set -euo pipefail

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

pellora=$(realpath "$1")
source "$(dirname "$0")/../e2e/lib.sh"
work=$(mktemp -d)
app=
cleanup() {
  stop_process "$app"
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run" "$work/home" "$work/elsewhere" "$work/appdata"
# Addresses nobody answers: the run downloads nothing.
for tag in TATTS_GAME OZLOTTO_GAME POWERBALL_GAME SETFORLIFE_GAME MONWED_TATTS_GAME; do
  echo "$tag http://127.0.0.1:9/$tag.csv"
done >"$work/run/lottourls"
printf 'OZLOTTO_GAME\n1\n1\t2\t3\t4\t5\t6\t7\n' >"$work/elsewhere/oz.tatts"
own_home "$work/home"
start_x

cd "$work/run"
APPDATA="$work/appdata" "$pellora" &
app=$!
main=$(wait_window '^Pellora$')

# Keys go to the window under the pointer (no window manager here).
keys_to() {
  local window=$1
  shift
  xdotool mousemove --sync --window "$window" 300 20
  xdotool key "$@"
}

close_with_escape() {
  local pattern=$1 window
  window=$(wait_window "$pattern")
  xdotool mousemove --sync --window "$window" 20 20 key Escape
  wait_window_gone "$pattern"
}

# ---- every key opens what its operation shows ------------------------------
# keys | keys once a menu is up (or -) | the window that shows
# Ctrl+K with no games and Ctrl+G with no number of games reach their
# operations, which say so in the error box.
while IFS='|' read -r keys menu_keys shows; do
  if [ "$menu_keys" = - ]; then
    keys_to "$main" $keys
  else
    before=$(shown_windows)
    keys_to "$main" $keys
    wait_for "the menu of $keys" eval '(($(shown_windows) > before))'
    xdotool key $menu_keys
  fi
  close_with_escape "$shows"
done <<'EOF'
ctrl+o|-|^Load Tatts file$
ctrl+s|-|^Save Tatts Game$
ctrl+r|-|^Results Manager$
F1|-|^HELP / MANUAL$
ctrl+k|-|^Error encountered\.$
ctrl+g|-|^Error encountered\.$
alt+f|Down Return|^Load Tatts file$
alt+f|Down Down Return|^Save Tatts Game$
alt+o|Down Down Down Down Down Return|^Results Manager$
alt+w|Down Return|^Saturday Lotto \(2020 on\) Divisions$
alt+w|Down Down Return|^Tattslotto Divisions$
EOF

# Escape on the main window closes nothing: F1 after it is handled after it.
keys_to "$main" Escape F1
close_with_escape '^HELP / MANUAL$'
kill -0 "$app" 2>/dev/null || fail "Escape ended the program"
[ -n "$(xdotool search --onlyvisible --name '^Pellora$' 2>/dev/null)" ] || fail "Escape closed the main window"

# ---- generate, save: the chooser opens in the home folder -------------------
type_into "$main" 507 100 3          # "Number of Games"
keys_to "$main" ctrl+g ctrl+s
choose_file "Save Tatts Game" three
three_saved() { [ -s "$HOME/three.tatts" ]; }
wait_for "three.tatts in the home folder" three_saved
[ "$(head -n 2 "$HOME/three.tatts" | tr '\n' ' ')" = "TATTS_GAME 3 " ] ||
  fail "Ctrl+G, Ctrl+S saved: $(head -n 2 "$HOME/three.tatts")"
[ "$(wc -l <"$HOME/three.tatts")" -eq 5 ] || fail "three.tatts holds $(wc -l <"$HOME/three.tatts") lines"
wait_title "$main" "Pellora — three.tatts"

# ---- check, and Ctrl+S in the Results window saves the report --------------
x=62
for n in 3 9 17 23 31 40; do
  type_into "$main" "$x" 195 "$n"
  x=$((x + 40))
done
type_into "$main" 352 195 12
type_into "$main" 392 195 44
keys_to "$main" ctrl+k
results=$(wait_window '^Results$')
keys_to "$results" ctrl+s
choose_file "Save Results" report.txt
report_saved() { grep -q 'Game' "$HOME/report.txt" 2>/dev/null || grep -q . "$HOME/report.txt" 2>/dev/null; }
wait_for "the report in the home folder" report_saved
[ ! -e "$HOME/report.txt.tatts" ] || fail "the report was saved as games"
close_with_escape '^Results$'
# The report went to its file, not to another games file.
[ "$(ls "$HOME")" = "$(printf 'report.txt\nthree.tatts')" ] || fail "the home folder holds: $(ls "$HOME")"

# ---- open from another folder: the title and the next chooser follow -------
keys_to "$main" ctrl+o
choose_file "Load Tatts file" ../elsewhere/oz.tatts
wait_title "$main" "Pellora — oz.tatts"
# The tab bar's Tattslotto tab: its own file again.
click "$main" 100 135
wait_title "$main" "Pellora — three.tatts"
click "$main" 245 135                # back to Oz Lotto
wait_title "$main" "Pellora — oz.tatts"
click "$main" 405 135                # Lotto Strike: no file
wait_title "$main" "Pellora"

click "$main" 245 135
keys_to "$main" ctrl+s
choose_file "Save Tatts Game" again
again_saved() { [ -s "$work/elsewhere/again.tatts" ]; }
wait_for "again.tatts where the last file was chosen" again_saved
cmp -s "$work/elsewhere/oz.tatts" "$work/elsewhere/again.tatts" || fail "again.tatts is not the opened batch"
wait_title "$main" "Pellora — again.tatts"

keys_to "$main" ctrl+q
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Ctrl+Q, expected 0"

# ---- a file named on the command line, as a file manager opens it ----------
# Its name is the title, and the chooser opens where it is: a bare name finds
# a file there.
printf 'POWERBALL_GAME\n1\n1\t2\t3\t4\t5\t6\t7\n' >"$work/elsewhere/pb.tatts"
APPDATA="$work/appdata" "$pellora" ../elsewhere/oz.tatts &
app=$!
main=$(wait_window '^Pellora ')
wait_title "$main" "Pellora — oz.tatts"
keys_to "$main" ctrl+o
choose_file "Load Tatts file" pb.tatts
wait_title "$main" "Pellora — pb.tatts"
keys_to "$main" ctrl+q
wait_exit "$app"
app=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Ctrl+Q, expected 0"
echo "passed"
