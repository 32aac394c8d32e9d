#!/usr/bin/env bash
# The Windows program under Wine with the high-contrast setting off: the
# verdict's declared colours, and Escape in each dialog (contrast.py).
#   contrast.sh <zalpomer.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
xdotool mousemove 1270 1010
wine "$exe" >/dev/null 2>&1 &
pids+=($!)
wait_for_keyboard "$(dirname "$exe")/a11y_probe.exe" || { echo "FAIL the main window never took the keyboard"; exit 1; }
/usr/bin/python3 -B "$here/contrast.py" "$work"
