#!/usr/bin/env bash
# The systemd user units as the user's own manager reads them: every unit
# they name (Wants=, After=, WantedBy=, ...) is one of them or one the
# user manager has in its own unit folders, and systemd-analyze finds
# nothing wrong with them (the service's pellora-cli stood in for by a
# program that is there, as it is once installed).
# Usage: user_units.sh <source folder>
set -euo pipefail
source=$(realpath "$1")
units="$source/resources/systemd"
command -v systemd-analyze >/dev/null || { echo "no systemd-analyze: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The manager's folders of the test's own user, none of the player's.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
folders=()
while read -r folder; do
  case $folder in "$work"/*) ;; *) folders+=("$folder") ;; esac
done < <(systemd-analyze --user unit-paths)
[ ${#folders[@]} -gt 0 ] || { echo "the user manager names no unit folders"; exit 1; }

status=0
own=$(cd "$units" && ls)
for unit in "$units"/*; do
  names=$(sed -n -E 's/^(Wants|Requires|Requisite|BindsTo|PartOf|Upholds|After|Before|Conflicts|OnFailure|OnSuccess|WantedBy|RequiredBy|UpheldBy|Also|Unit)=//p' "$unit")
  for name in $names; do
    grep -qx -- "$name" <<<"$own" && continue
    found=no
    for folder in "${folders[@]}"; do
      [ -e "$folder/$name" ] && found=yes && break
    done
    if [ $found = no ]; then
      echo "$(basename "$unit") names $name, which the user manager does not have"
      status=1
    fi
  done
done

mkdir "$work/units"
cp "$units"/* "$work/units/"
sed -i -E "s|^ExecStart=pellora-cli|ExecStart=$(command -v true)|" "$work/units/pellora-update.service"
if ! (cd "$work/units" && systemd-analyze --user --man=no verify ./*) >"$work/verify.log" 2>&1; then
  echo "systemd-analyze verify:"
  cat "$work/verify.log"
  status=1
fi
exit $status
