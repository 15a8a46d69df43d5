#!/usr/bin/env bash
# Installs the Debian packages Pellora needs to build, test and run, only
# those that are missing. Runs apt as root, or through sudo otherwise.
set -euo pipefail

# Recommended packages are not installed, so everything needed is named:
# FLTK is found without its "fluid" designer (cmake/FindFLTK.cmake), and
# ca-certificates, which libcurl only recommends, lets the program verify
# the results publisher's HTTPS certificate at run time.
packages=(
  g++ cmake make pkg-config
  libfltk1.3-dev libcurl4-openssl-dev ca-certificates rapidjson-dev libsqlite3-dev libnotify-dev dbus
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  clang libclang-rt-14-dev
  cppcheck clang-tidy
  dpkg-dev desktop-file-utils appstream shared-mime-info man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
