#!/usr/bin/env bash
# Pellora installed as a user installs it (cmake --install into a prefix)
# and used from an unrelated working folder by a player with nothing of
# Pellora's in their home folder:
#   - the installation holds exactly the files it should, and the desktop
#     file, AppStream data, MIME type and manual pages pass their tools;
#   - pellora-cli reads stored results without any lottourls, and every
#     command-line example of the README works as written, the updates
#     going to a server on 127.0.0.1 named by the player's own lottourls;
#   - the windowed program starts, finds the installed lottourls, shows the
#     installed help page in its Help window, carries the class name and
#     icon, and opens a saved-game file named on its command line.
# Usage: installed.sh <build folder> <serve_results> <source folder> <version> <ON|OFF: windowed program> <folder for pictures>
set -euo pipefail
build=$(realpath "$1") serve=$(realpath "$2") source=$(realpath "$3") version=$4 gui=$5
pictures=$(realpath -m "$6")
source "$source/tests/e2e/lib.sh"
source "$source/tests/install/expected-files.sh"

work=$(mktemp -d)
app= server=
cleanup() {
  stop_process "$app"
  stop_process "$server"
  exec 7>&- 2>/dev/null || true
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$pictures"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
diff <(expected_files "$gui" | LC_ALL=C sort) <(files_under "$prefix") ||
  fail "the installation does not hold the expected files"

# A player's environment: a home folder of their own with nothing of
# Pellora's in it, the results in a data folder of the test's own, and a
# working folder that has nothing to do with the program.
export HOME="$work/home" APPDATA="$work/appdata"
unset XDG_CONFIG_HOME XDG_DATA_HOME
data="$APPDATA/pellora"
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
export PATH="$prefix/bin:$PATH"
fixtures="$source/tests/history_ui/data"

# ---- the command-line tool ---------------------------------------------------
[ "$(pellora-cli --version)" = "pellora-cli $version" ] || fail "pellora-cli --version: $(pellora-cli --version)"

# Stored results are read without any address list at all.
mv "$prefix/share/pellora/lottourls" "$work/installed-lottourls"
mkdir -p "$data"
cp "$fixtures"/*.csv "$data/"
printf 'TATTS_GAME\n2\n5 11 16 24 38 45\n1 2 3 4 6 7\n' >"$work/elsewhere/ticket.tatts"
listed=$(pellora-cli results tatts) || fail "results tatts failed"
[ "$(head -n 1 <<<"$listed")" = "$(printf '3799\t14/Oct/2017\t7 14 21 28 35 42\t1 2\t0.00 7843.60 1205.35 33.85 22.30 11.05')" ] ||
  fail "results tatts listed: $listed"
checked=$(pellora-cli check ticket.tatts --results tatts) || fail "check --results failed"
grep -q 'Prize : \$4128393.45' <<<"$checked" || fail "check --results reported: $checked"
mv "$work/installed-lottourls" "$prefix/share/pellora/lottourls"

# The README's command-line examples, each as written, from this folder. The
# player's own lottourls names the local server, which serves the five
# results files; without it the installed one would be used.
rm -rf "$data"
mkdir -p "$work/served"
cp "$fixtures"/*.csv "$work/served/"
mkfifo "$work/server-input"
"$serve" "$work/served" 120 <"$work/server-input" >"$work/port" &
server=$!
exec 7>"$work/server-input"
port_known() { [ -s "$work/port" ]; }
wait_for "the server's port" port_known
base="http://127.0.0.1:$(head -n 1 "$work/port")"
mkdir -p "$HOME/.config/pellora"
for pair in TATTS_GAME:TattsLotto OZLOTTO_GAME:OzLotto POWERBALL_GAME:Powerball \
            SETFORLIFE_GAME:SetForLife MONWED_TATTS_GAME:MondayWednesdayLotto; do
  echo "${pair%%:*} $base/${pair#*:}.csv"
done >"$HOME/.config/pellora/lottourls"

mapfile -t examples < <(sed -n 's/^    \(pellora-cli .*\)$/\1/p' "$source/README.md" | sed 's/ *#.*$//')
((${#examples[@]} >= 10)) || fail "only ${#examples[@]} command-line examples found in the README"
for example in "${examples[@]}"; do
  read -r -a words <<<"$example"
  "${words[@]}" >"$work/example.out" 2>"$work/example.err" ||
    fail "the README's example '$example' failed: $(cat "$work/example.err")"
done
for file in "$fixtures"/*.csv; do
  cmp -s "$file" "$data/$(basename "$file")" || fail "update did not store $(basename "$file")"
done

# ---- the manual pages --------------------------------------------------------
if command -v man >/dev/null; then
  for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
fi

[ "$gui" = ON ] || {
  echo "passed (the command-line tool only: built without the windowed program)"
  exit 0
}

# ---- the desktop's files -----------------------------------------------------
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/pellora.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/pellora.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
fi
if command -v update-mime-database >/dev/null; then
  cp -r "$prefix/share/mime" "$work/mime"
  update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
  grep -q '^50:application/x-pellora-games:\*\.tatts$' "$work/mime/globs2" || fail "no MIME type for .tatts files"
  # A file of Tattslotto System entries, whatever its name, is known by its
  # first line.
  grep -qa 'TATTS_SYSTEM' "$work/mime/magic" || fail "no MIME magic for files of System entries"
fi
for size in 48 128 256; do
  [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/pellora.png")" = "${size}x$size" ] ||
    fail "the ${size}x$size icon has another size"
done

# ---- the windowed program ----------------------------------------------------
[ "$(pellora --version)" = "pellora $version" ] || fail "pellora --version: $(pellora --version)"
start_x

# Starts the installed program with the arguments and waits for its main
# window, whose title names the file a tab opened; sets app and main.
start_pellora() {
  pellora "$@" &
  app=$!
  main=$(wait_window '^Pellora( |$)')
}

quit_pellora() {
  click "$main" 620 67               # "Quit"
  wait_exit "$app"
  app=
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit"
}

# Photographs the Help window, then closes it (Quit leaves it open).
photograph_help() {
  click "$main" 372 67               # "Help"
  local help
  help=$(wait_window '^HELP / MANUAL$')
  sleep 0.3
  photograph "$help" "$1"
  xdotool mousemove --sync --window "$help" 100 20 key Escape
  wait_window_gone '^HELP / MANUAL$'
}

start_pellora
wm_class=$(xprop -id "$main" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "pellora", "Pellora"' ] || fail "the main window's class: $wm_class"
icons=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (48 x 48) Icon (128 x 128) " ] || fail "the main window's icons: $icons"
photograph "$main" "$pictures/installed-main.png"
photograph_help "$pictures/installed-help.png"
quit_pellora

# The same without the installed help page: the Help window stays empty.
mv "$prefix/share/pellora/help.html" "$work/help.html"
start_pellora
photograph_help "$work/no-help.png"
quit_pellora
mv "$work/help.html" "$prefix/share/pellora/help.html"
! same_picture "$pictures/installed-help.png" "$work/no-help.png" || fail "the Help window shows no help page"
colours=$(identify -format '%k' "$pictures/installed-help.png")
((colours > 20)) || fail "the Help window shows only $colours colours: no text drawn"

# A saved-game file named on the command line opens onto its tab, as
# File/Open would; other arguments are ignored.
pellora-cli generate powerball 3 -o "$work/elsewhere/pb.tatts" >/dev/null
start_pellora --ignored-option pb.tatts another-word
wait_title "$main" "Pellora — pb.tatts"
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Error encountered\.$' 2>/dev/null)" ] ||
  fail "an error box is shown for a sound saved-game file"
photograph "$main" "$pictures/installed-opened-powerball.png"
! same_picture "$pictures/installed-main.png" "$pictures/installed-opened-powerball.png" ||
  fail "the saved-game file named on the command line was not opened"
quit_pellora

# One that cannot be opened shows File/Open's error box over the main window.
echo "Dear player," >"$work/elsewhere/letter.tatts"
start_pellora letter.tatts
box=$(wait_window '^Error encountered\.$')
photograph "$box" "$pictures/installed-opened-letter.png"
xdotool mousemove --sync --window "$box" 20 20 key Escape
wait_window_gone '^Error encountered\.$'
quit_pellora
echo "passed"
