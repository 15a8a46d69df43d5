#!/usr/bin/env bash
# Configures and builds Pellora into build/ (or the folder given as $1, with
# any further arguments passed to cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
