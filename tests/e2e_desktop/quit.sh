#!/usr/bin/env bash
# Games typed in and never saved are not lost without a word: "Quit", File
# "Exit", Ctrl+Q and the main window's close box ask "Save the games you
# entered?", and each answer does what it says; Escape closes nothing; a
# generated batch, which can be drawn again, quits without a question. One
# run of the real program per case, with real keys.
# Usage: quit.sh PELLORA CLOSE_WINDOW
set -euo pipefail

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

pellora=$(realpath "$1")
close_window=$(realpath "$2")
source "$(dirname "$0")/../e2e/lib.sh"
work=$(mktemp -d)
app=
cleanup() {
  stop_process "$app"
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run" "$work/appdata"
for tag in TATTS_GAME OZLOTTO_GAME POWERBALL_GAME SETFORLIFE_GAME MONWED_TATTS_GAME; do
  echo "$tag http://127.0.0.1:9/$tag.csv"
done >"$work/run/lottourls"
start_x
cd "$work/run"

main=
keys_to() {
  local window=$1
  shift
  xdotool mousemove --sync --window "$window" 300 20
  xdotool key "$@"
}

# ---- how the games come --------------------------------------------------------
# The game 5 9 12 30 44 45 lit on the pad of the Tattslotto tab.
games_pad() {
  click "$main" 500 335               # "Enter numbers with buttons"
  local pad n
  pad=$(wait_window '^Number Entry$')
  for n in 5 9 12 30 44 45; do
    click "$pad" $((35 + 40 * ((n - 1) % 8))) $((37 + 25 * ((n - 1) / 8)))
  done
  click "$pad" 70 225                 # "OK"
  wait_window_gone '^Number Entry$'
}
# The same game typed into the Tattslotto form.
games_form() {
  click "$main" 500 265               # "Enter numbers with form"
  local form value
  form=$(wait_window '^Tattslotto Number$')
  click "$form" 30 60
  for value in 5 9 12 30 44 45; do
    xdotool type --delay 20 "$value"
    xdotool key Tab
  done
  click "$form" 90 545                # "OK"
  wait_window_gone '^Tattslotto Number$'
}
games_generated() {
  type_into "$main" 507 100 7         # "Number of Games"
  keys_to "$main" ctrl+g
}
games_none() { :; }

# ---- how the player quits ------------------------------------------------------
quit_button() { click "$main" 620 67; }
quit_exit() {
  local before
  before=$(shown_windows)
  keys_to "$main" alt+f
  wait_for "the File menu" eval '(($(shown_windows) > before))'
  xdotool key Down Down Down Return
}
quit_ctrl_q() { keys_to "$main" ctrl+q; }
quit_close_box() { "$close_window" "$main"; }
# Escape, then F1: once the help window is up, Escape has been handled.
quit_escape() {
  keys_to "$main" Escape F1
  local help
  help=$(wait_window '^HELP / MANUAL$')
  xdotool mousemove --sync --window "$help" 20 20 key Escape
  wait_window_gone '^HELP / MANUAL$'
}

# ---- what is seen afterwards -------------------------------------------------------
question_shown() { [ -n "$(xdotool search --onlyvisible --name '^Quit Pellora$' 2>/dev/null)" ]; }

# The question's buttons answer their underlined letters.
answer() {
  local key=$1 box
  box=$(wait_window '^Quit Pellora$')
  xdotool mousemove --sync --window "$box" 20 20 key "$key"
  wait_window_gone '^Quit Pellora$'
}

still_running() {
  kill -0 "$app" 2>/dev/null || fail "the program ended"
  [ -n "$(xdotool search --onlyvisible --name '^Pellora$' 2>/dev/null)" ] || fail "the main window was closed"
  question_shown && fail "the question is still up"
  return 0
}

ends() {
  wait_exit "$app"
  app=
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS, expected 0"
}

# games | quit | answer (- none expected) | outcome
cases=(
  "pad quit_button c stays"
  "pad quit_ctrl_q d ends"
  "form quit_exit s saves"
  "pad quit_close_box c stays"
  "form quit_close_box d ends"
  "pad quit_escape - stays"
  "none quit_escape - stays"
  "generated quit_ctrl_q - ends"
  "generated quit_close_box - ends"
  "none quit_button - ends"
)
for case in "${cases[@]}"; do
  read -r games how key outcome <<<"$case"
  echo "case: $case"
  home="$work/home-${case// /-}"
  mkdir -p "$home"
  own_home "$home"
  APPDATA="$work/appdata" "$pellora" &
  app=$!
  main=$(wait_window '^Pellora$')
  "games_$games"
  "$how"
  if [ "$key" != - ]; then
    answer "$key"
  fi
  case "$outcome" in
    stays)
      # Cancelled, or nothing asked: all goes on, games and all. Quitting
      # again asks again when there are typed games; Discard then ends it.
      keys_to "$main" F1
      close_help=$(wait_window '^HELP / MANUAL$')
      xdotool mousemove --sync --window "$close_help" 20 20 key Escape
      wait_window_gone '^HELP / MANUAL$'
      still_running
      keys_to "$main" ctrl+q
      [ "$games" = none ] || answer d
      ends
      ;;
    ends)
      ends
      ;;
    saves)
      choose_file "Save Tatts Game" kept
      ends
      [ "$(cat "$home/kept.tatts")" = "$(printf 'TATTS_GAME\n1\n5\t9\t12\t30\t44\t45')" ] ||
        fail "the saved games: $(cat -A "$home/kept.tatts")"
      ;;
  esac
  [ "$outcome" = saves ] || [ -z "$(ls "$home")" ] || fail "files written: $(ls "$home")"
done
echo "passed"
