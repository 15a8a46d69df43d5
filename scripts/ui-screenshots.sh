#!/usr/bin/env bash
# Photographs the program's windows in a virtual X server, for looking at by
# eye. Usage: scripts/ui-screenshots.sh [build folder] [output folder]
# Needs the build's tests/ui/ui_show_windows (built with the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
out_dir=$(realpath -m "${2:-$build_dir/screenshots}")
mkdir -p "$out_dir"
show="$build_dir/tests/ui/ui_show_windows"

# One picture per line: file name, then the windows shown together.
shots=(
  "main main"
  "main-powerball tab2"
  "main-setforlife tab4"
  "results-pad tab0 results pad"
  "form form"
  "divisions-setforlife divisions4"
  "divisions-powerball divisions2"
  "license license"
  "about main about"
)

photograph() {
  local name=$1
  shift
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  "$show" "$@" >"$fifo" &
  local pid=$!
  # The program prints "ready" once its windows are drawn.
  read -r _ <"$fifo"
  import -window root "$out_dir/$name.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -f "$fifo"
}
export -f photograph

for shot in "${shots[@]}"; do
  # shellcheck disable=SC2086
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "show='$show' out_dir='$out_dir'; $(declare -f photograph); photograph $shot"
done
echo "Screenshots in $out_dir"
