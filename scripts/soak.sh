#!/usr/bin/env bash
# Soak test of the main window under AddressSanitizer and
# UndefinedBehaviorSanitizer: random commands through the real window on
# Qt's offscreen platform; any sanitizer report ends the run with a failure.
#   bash scripts/soak.sh                 100 000 commands
#   bash scripts/soak.sh 20000           another size (or SOAK_COMMANDS=20000)
#   SOAK_SEED=7 bash scripts/soak.sh     another seed
#   bash scripts/soak.sh 40000 --keys-only   fields typed by keys only
#   SOAK_SANITIZERS=0 bash scripts/soak.sh   plain build (build-soak), where
#                                        resident memory is judged
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
commands=${1:-${SOAK_COMMANDS:-100000}}
[ $# -gt 0 ] && shift
seed=${SOAK_SEED:-20240611}

bash scripts/setup.sh build test

if [ "${SOAK_SANITIZERS:-1}" = 0 ]; then
  build=build-soak
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZALPOMER_SANITIZERS=OFF
else
  build=build-soak-asan
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZALPOMER_SANITIZERS=ON
fi
cmake --build "$build" --target soak_main_window

runtime=$root/$build/tests/soak/runtime
mkdir -p "$runtime" && chmod 700 "$runtime"

# Every report is fatal; leaks are checked at exit with no suppressions.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM="offscreen:configfile=$root/tests/ui/offscreen.json" QT_QPA_FONTDIR=/usr/share/fonts
export XDG_RUNTIME_DIR=$runtime
env -u DISPLAY -u WAYLAND_DISPLAY "$build/tests/soak/soak_main_window" "$commands" --seed "$seed" "$@"
