#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The Windows program and its probes first: its tests under Wine are registered when they are there.
bash scripts/windows.sh --tests
# Every suite must be registered: a missing tool is an error here, not a smaller run.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZALPOMER_REQUIRE_ALL_SUITES=ON
cmake --build build
bash scripts/web.sh
# Two at a time: every suite with a display starts its own X server.
ctest --test-dir build --output-on-failure -j2
