#!/usr/bin/env bash
# Builds the whole project with clang, warnings as errors, so that what GCC
# lets pass (name hiding, for one) cannot come back.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DZALPOMER_WARNINGS_AS_ERRORS=ON -DZALPOMER_BUILD_BENCHMARKS=OFF
cmake --build build-clang
