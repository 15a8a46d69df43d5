#!/usr/bin/env bash
# The Debian package as cpack builds it from this build folder, written to a
# temporary folder and unpacked there with dpkg-deb: its name, its control
# fields, its Depends as dpkg-shlibdeps computed them, its file list, and
# programs that run from the unpacked tree and find their files in it.
# Usage: debian_package.sh <build folder> <source folder> <version> <ON|OFF: windowed program> <ON|OFF: sanitizers>
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") version=$3 gui=$4 sanitized=$5
source "$source/tests/e2e/lib.sh"
source "$source/tests/install/expected-files.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  }
done

work=$(mktemp -d)
app=
trap 'stop_process "$app"; stop_x; rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$work/out/pellora_${version}_$arch.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pellora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Depends names the packages of the libraries the programs link, each of
# those below with the least version dpkg-shlibdeps found for the symbols
# used, and ca-certificates (without a version), and nothing else. The X library the toolkit draws with may be named
# as well (it is, in a sanitizer build), and a sanitizer build links the
# sanitizers' run-time libraries.
depends=$(field Depends)
needs=(libc6 libcurl4 libgcc-s1 libnotify4 libsqlite3-0 libstdc++6)
[ "$gui" = ON ] && needs+=(libfltk-images1.3 libfltk1.3)
# libnotify's pkg-config names GLib and gdk-pixbuf beside it.
may=(libx11-6 libglib2.0-0 libgdk-pixbuf-2.0-0 libgdk-pixbuf2.0-0)
[ "$sanitized" = ON ] && may+=(libasan8 libubsan1)
declare -A named=()
IFS=',' read -r -a entries <<<"$depends"
for entry in "${entries[@]}"; do
  entry=${entry# }
  name=${entry%% *}
  named[$name]=$entry
  [[ " ${needs[*]} ${may[*]} ca-certificates " == *" $name "* ]] || fail "Depends names $name, which the programs do not need: $depends"
done
for package in "${needs[@]}"; do
  [[ "${named[$package]:-}" == "$package (>= "[0-9]*")" ]] || fail "Depends lacks $package with a version: $depends"
done
[ "${named[ca-certificates]:-}" = ca-certificates ] || fail "Depends lacks ca-certificates: $depends"

# The files, all under /usr as Debian keeps them.
dpkg-deb -x "$deb" "$work/root"
diff <(expected_files "$gui" | sed 's|^|usr/|' | LC_ALL=C sort) <(files_under "$work/root") ||
  fail "the package does not hold the expected files"
while read -r mode name; do
  [ "$mode" = "-rwxr-xr-x" ] || fail "$name has mode $mode"
done < <(dpkg-deb -c "$deb" | awk '$6 ~ /^\.\/usr\/bin\/./ { print $1, $6 }')

# The unpacked programs run, from an unrelated folder, and find their files
# in the unpacked tree as they would under /usr.
export HOME="$work/home" APPDATA="$work/appdata"
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
[ "$("$work/root/usr/bin/pellora-cli" --version)" = "pellora-cli $version" ] || fail "pellora-cli --version"
"$work/root/usr/bin/pellora-cli" generate tatts 2 >/dev/null || fail "pellora-cli generate"
if [ "$gui" = ON ]; then
  [ "$("$work/root/usr/bin/pellora" --version)" = "pellora $version" ] || fail "pellora --version"
  start_x
  "$work/root/usr/bin/pellora" &
  app=$!
  main=$(wait_window '^Pellora$')
  click "$main" 620 67               # "Quit"
  wait_exit "$app"
  app=
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit"
fi
echo "passed: $(basename "$deb"), Depends: $depends"
