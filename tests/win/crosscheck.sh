#!/usr/bin/env bash
# The same shots in the Windows program under Wine and in the Qt program,
# each on its own X server with openbox: markers at the same pixels, the
# tank, the burst and the medal at the same places.
#   crosscheck.sh <zalpomer.exe> <Qt zalpomer>
set -euo pipefail
exe=$(realpath "$1") qt=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
qt_display=$((WIN_DISPLAY + 10))
Xvfb ":$qt_display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb-qt.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do DISPLAY=":$qt_display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$qt_display" openbox >"$work/openbox-qt.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  DISPLAY=":$qt_display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.1
done
/usr/bin/python3 -B "$here/crosscheck.py" "$exe" "$qt" "$work" "$DISPLAY" ":$qt_display" "$(dirname "$exe")/a11y_probe.exe"
