#!/usr/bin/env bash
# The drill's tests (label range; the Wine suite a Windows build registers
# here too has run in scripts/test.sh) under AddressSanitizer and UndefinedBehaviorSanitizer,
# then libFuzzer over the field conversion and the shot solution.
#   FUZZ_SECONDS=600 bash scripts/check-sanitized.sh    a longer fuzz run
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZALPOMER_SANITIZERS=ON \
  -DZALPOMER_BUILD_UI=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -L range

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZALPOMER_FUZZ=ON -DZALPOMER_BUILD_UI=OFF -DBUILD_TESTING=OFF
cmake --build build-fuzz
corpus=$(mktemp -d); trap 'rm -rf "$corpus"' EXIT
./build-fuzz/fuzz/fuzz_range -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
  "$corpus" fuzz/seeds 2>&1 | tee build-fuzz/fuzz.log | grep -E '^(Done|stat::number_of_executed_units|INFO: seed)'
