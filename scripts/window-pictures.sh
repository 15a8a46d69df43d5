#!/usr/bin/env bash
# Pictures every window of the program at its first size, in both looks, or
# compares two such sets pixel by pixel.
#
#   scripts/window-pictures.sh take [build folder] OUT   OUT/standard/*.png, OUT/high-contrast/*.png
#   scripts/window-pictures.sh compare BEFORE AFTER      pixels that differ, per picture
#
# Taking needs the build's tests/app/app_picture_every_window (built with the
# tests), Xvfb and ImageMagick. Comparing exits 1 when any picture differs or
# is missing from either set.
set -euo pipefail
cd "$(dirname "$0")/.."

take() {
  local build_dir out_dir
  build_dir=$(realpath "$1")
  out_dir=$(realpath -m "$2")
  for look in standard high-contrast; do
    rm -rf "${out_dir:?}/$look"
    mkdir -p "$out_dir/$look"
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
      "$build_dir/tests/app/app_picture_every_window" "$out_dir/$look" "$look"
  done
  echo "Pictures in $out_dir"
}

compare_sets() {
  local before=$1 after=$2 failed=0
  for picture in $( (cd "$before" && find . -name '*.png'; cd "$after" && find . -name '*.png') | sort -u); do
    if [[ ! -f $before/$picture || ! -f $after/$picture ]]; then
      echo "missing $picture"
      failed=1
      continue
    fi
    local differ
    differ=$(compare -metric AE "$before/$picture" "$after/$picture" null: 2>&1 || true)
    echo "$differ $picture"
    [[ $differ == 0 ]] || failed=1
  done
  return $failed
}

case ${1:-} in
  take) shift; if [[ $# -eq 1 ]]; then take build "$1"; else take "$1" "$2"; fi ;;
  compare) compare_sets "$2" "$3" ;;
  *) sed -n '2,10p' "$0"; exit 2 ;;
esac
