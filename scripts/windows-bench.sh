#!/usr/bin/env bash
# Figures of the Windows program under Wine (benchmarks, not tests), on a
# private X server with openbox: the executable's size, Fire with its
# repaint timed inside the program, and start-up to the first painted frame
# against a bare Windows API window of the same size, in pairs.
# Builds the Windows files first (scripts/windows.sh).
#   bash scripts/windows-bench.sh [pairs] [shots]     (display :$WIN_DISPLAY, 90 unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-15} shots=${2:-500}
bash scripts/windows.sh --tests >/dev/null
build=$PWD/build-win
export WIN_DISPLAY=${WIN_DISPLAY:-90}
source tests/win/wine_session.sh
wineserver -p  # kept running between the runs, as on a desktop where Wine is already up
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "zalpomer.exe: $(stat -c %s "$build/zalpomer.exe") bytes"
wine "$build/win_fire.exe" "$shots" 2>/dev/null
/usr/bin/python3 -B win/bench_startup.py "$build" "$pairs" 2>/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
