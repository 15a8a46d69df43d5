#!/usr/bin/env bash
# Installs what is missing, builds Pellora and runs every test. GUI tests run
# in a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
# Downloads in the tests go to a server on this machine, never through a
# proxy that the environment may name for the program.
export NO_PROXY=127.0.0.1,localhost no_proxy=127.0.0.1,localhost
scripts/install-deps.sh
scripts/build.sh build
cd build
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)"
