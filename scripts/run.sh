#!/usr/bin/env bash
# Installs what is missing, builds Pellora and starts it. The program runs in
# build/run, where its resources (lottourls, help.html, LICENSE) are placed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target pellora pellora-cli
cd build/run
exec ../app/pellora "$@"
