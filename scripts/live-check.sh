#!/usr/bin/env bash
# Updates every game from the publisher's real results service into a
# temporary data folder and prints what it got: for each game the draws
# stored, the first and the latest (with its prizes and how old it is).
# Then a second update, which asks only for what is new. Needs internet
# access; it is not part of the tests, which use a local service.
#
#   scripts/live-check.sh [PELLORA_CLI]    (default build/app/cli/pellora-cli)
#
# The shipped resources/lottourls says where the service is; set
# PELLORA_RESULTS_SERVICE=BASE to try another base address.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/app/cli/pellora-cli}
if [ ! -x "$cli" ]; then
  echo "live-check: no $cli; build first (scripts/build.sh)" >&2
  exit 2
fi
cli=$(realpath "$cli")
urls=$(realpath resources/lottourls)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$urls" "$work/lottourls"
cd "$work"
export APPDATA="$work/appdata" XDG_CONFIG_HOME="$work/config"

status=0
echo "== First update of every game (the complete histories)"
SECONDS=0
"$cli" update || status=$?
echo "took ${SECONDS}s"

for game in tatts ozlotto powerball setforlife monwed; do
  echo
  echo "== $game"
  if ! "$cli" results "$game" >"$work/listing" 2>"$work/listing.err"; then
    cat "$work/listing.err"
    status=1
    continue
  fi
  echo "$(wc -l <"$work/listing") draws stored; the first: $(head -n 1 "$work/listing" | cut -f 1,2)"
  "$cli" results "$game" 0 || status=1
done

echo
echo "== Second update (only what is new)"
SECONDS=0
"$cli" update || status=$?
echo "took ${SECONDS}s"
exit "$status"
