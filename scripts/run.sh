#!/usr/bin/env bash
# Installs what is missing, builds Pellora and starts it. The program runs in
# build/run, where its resources (lottourls, help.html, LICENSE) are placed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DPELLORA_BUILD_TESTS=OFF -DPELLORA_BUILD_BENCH=OFF
if [ -x build/app/pellora ]; then
  cd build/run
  exec ../app/pellora "$@"
fi
exec build/app/cli/pellora-cli --help
