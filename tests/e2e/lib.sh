# Helpers for driving the real program in an X server of its own: start the
# server, wait for windows with a deadline, click and type as a person does.
# Sourced by the scenario scripts; every wait is bounded.

E2E_TIMEOUT=${E2E_TIMEOUT:-20}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A test stopped by a signal (ctest's time-out, Ctrl-C) still runs its EXIT
# trap, which stops the program and the X server it started: bash runs that
# trap on a plain exit but not when a signal ends it.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts Xvfb on a display number it picks itself (no race with other test
# servers) and exports DISPLAY. The server is stopped by stop_x.
#
# -noreset: by default the server resets whenever its last client leaves,
# and a client that connects during the reset is turned away ("Can't open
# display"). Every xdotool call is a client that comes and goes, so without
# it the program under test could fail to open the display at start.
start_x() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  if ! read -r -t "$E2E_TIMEOUT" number <"$fifo"; then
    rm -f "$fifo"
    fail "the X server did not start"
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  quiet_start
}

# The program's settings in a folder of the test's own, where the question
# at start about outdated results is answered "Don't Ask Again": a scenario
# that stores old results meets the windows it drives, and no test reads or
# writes the settings of the person running it.
quiet_start() {
  E2E_CONFIG=$(mktemp -d)
  mkdir -p "$E2E_CONFIG/pellora"
  printf 'offer-update-at-start=no\n' >"$E2E_CONFIG/pellora/settings"
  export XDG_CONFIG_HOME="$E2E_CONFIG"
}

stop_x() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
  if [ -n "${E2E_CONFIG:-}" ]; then
    rm -rf "$E2E_CONFIG"
    E2E_CONFIG=
  fi
}

# Ends a process this test started, if it still runs, and reaps it.
stop_process() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Polls for a visible window whose name matches the regular expression;
# prints its id. Fails after the deadline.
wait_window() {
  local pattern=$1 deadline=$((SECONDS + E2E_TIMEOUT)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  fail "no window named '$pattern' within ${E2E_TIMEOUT}s"
}

# How many windows are shown, named or not (a popped-up menu has no name).
shown_windows() {
  xdotool search --onlyvisible --name '' 2>/dev/null | wc -l
}

# Clicks at x, y in the window and polls until one more window is shown:
# the way to open a menu and know that it is open.
click_and_wait_popup() {
  local window=$1 x=$2 y=$3 before deadline=$((SECONDS + E2E_TIMEOUT))
  before=$(shown_windows)
  click "$window" "$x" "$y"
  while ((SECONDS < deadline)); do
    if (($(shown_windows) > before)); then
      return 0
    fi
    sleep 0.05
  done
  fail "nothing popped up after the click at $x,$y"
}

# Polls until no visible window matches the pattern.
wait_window_gone() {
  local pattern=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    if [ -z "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null)" ]; then
      return 0
    fi
    sleep 0.05
  done
  fail "window '$pattern' still shown after ${E2E_TIMEOUT}s"
}

# Polls until the process has ended; sets EXIT_STATUS.
wait_exit() {
  local pid=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      EXIT_STATUS=0
      wait "$pid" || EXIT_STATUS=$?
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not end within ${E2E_TIMEOUT}s"
}

# Clicks at x, y relative to the window's top left corner.
click() {
  local window=$1 x=$2 y=$3
  xdotool mousemove --sync --window "$window" "$x" "$y" click 1
}

# Clicks into a value field, replaces what it holds by `text` as a person
# would: to the end, rub out, type.
type_into() {
  local window=$1 x=$2 y=$3 text=$4
  click "$window" "$x" "$y"
  xdotool key --delay 5 End $(printf 'BackSpace %.0s' $(seq 12))
  xdotool type --delay 5 "$text"
}

# Keeps a picture of one window.
photograph() {
  local window=$1 file=$2
  import -window "$window" "$file"
}

# Opens a menu button of the window at x, y and picks its item number
# `index` (from 1) with the keyboard once the menu is up.
pick_menu_item() {
  local window=$1 x=$2 y=$3 index=$4 keys=()
  click_and_wait_popup "$window" "$x" "$y"
  for ((i = 0; i < index; i++)); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}

# A home folder of the test's own, where the program's file choosers open
# first. The toolkit's own chooser is used even where the desktop's is
# installed: its windows are the ones choose_file answers.
own_home() {
  export HOME=$1
  mkdir -p "$HOME/.fltk/fltk.org"
  printf '%s\n' '; FLTK preferences file format 1.0' '; vendor: fltk.org' '; application: fltk' '' '[.]' '' \
    '[./options]' 'FNFCUsesGTK:0' >"$HOME/.fltk/fltk.org/fltk.prefs"
}

# Answers the file chooser titled `title` with a name in the folder it
# offers, or a path relative to it. Its name field holds that folder,
# ending in a slash, and completes names as they are typed, so the name
# goes at the end of the field.
choose_file() {
  local title=$1 name=$2 chooser
  chooser=$(wait_window "^$title\$")
  xdotool windowfocus "$chooser" 2>/dev/null || true
  xdotool key End
  xdotool type --delay 20 -- "$name"
  xdotool key Return
  wait_window_gone "^$title\$"
}

# The window's title as the desktop shows it (UTF-8).
window_title() {
  xdotool getwindowname "$1" 2>/dev/null
}

# Polls until the window's title is exactly `text`.
wait_title() {
  local window=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    [ "$(window_title "$window")" = "$text" ] && return 0
    sleep 0.05
  done
  fail "the title is '$(window_title "$window")', not '$text'"
}

# True when the two pictures are identical pixel for pixel.
same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

# Photographs the window until the picture differs from `before`: the way
# to know that a click has been drawn. Fails after the deadline.
photograph_change() {
  local window=$1 file=$2 before=$3 deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    photograph "$window" "$file"
    same_picture "$file" "$before" || return 0
    sleep 0.05
  done
  fail "window $window did not change within ${E2E_TIMEOUT}s"
}

# Runs the command until it succeeds; fails after the deadline.
wait_for() {
  local what=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.05
  done
}
