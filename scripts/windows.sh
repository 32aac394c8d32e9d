#!/usr/bin/env bash
# Builds the Windows program with MinGW-w64 into build-win/: zalpomer.exe (one
# static file), zalpomer-<version>-windows-x64.zip, the NSIS installer and the MSI.
# Installs what it needs first (scripts/packages/windows.txt).
#   bash scripts/windows.sh            the product alone
#   bash scripts/windows.sh --tests    also the probes the tests under Wine and the benchmarks run
# ZALPOMER_WARNINGS_AS_ERRORS=ON (set by CI) makes any warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh windows
out=build-win
tests=OFF
[ "${1:-}" = --tests ] && tests=ON
cmake -S win -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/win/toolchain-mingw64.cmake" \
  -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-MinSizeRel}" -DZALPOMER_WIN_TEST_PROGRAMS=$tests \
  -DZALPOMER_WARNINGS_AS_ERRORS="${ZALPOMER_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$out" -j"${JOBS:-2}"
cmake --build "$out" --target packages
ls -l "$out"/zalpomer.exe "$out"/zalpomer-*-windows-x64.zip "$out"/zalpomer-*-windows-x64-setup.exe \
  "$out"/zalpomer-*-windows-x64.msi
