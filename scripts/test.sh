#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The Windows program first: its tests under Wine are registered when it is there.
bash scripts/windows.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build
bash scripts/web.sh
# Two at a time: every suite with a display starts its own X server.
ctest --test-dir build --output-on-failure -j2
