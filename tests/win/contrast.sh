#!/usr/bin/env bash
# The Windows program under Wine with Windows' high-contrast setting off, then
# on (its registry value, as the control panel stores it): the verdict's
# colours, and Escape in the dialogs (contrast.py).
#   contrast.sh <zalpomer.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
probe="$(dirname "$exe")/a11y_probe.exe"
status=0
for mode in off on; do
  # HCF_HIGHCONTRASTON is the lowest bit; the rest are what Windows keeps set.
  flags=$([ "$mode" = on ] && echo 127 || echo 126)
  wine reg add 'HKCU\Control Panel\Accessibility\HighContrast' /v Flags /t REG_SZ /d "$flags" /f >/dev/null 2>&1
  xdotool mousemove 1270 1010
  wine "$exe" >/dev/null 2>&1 &
  program=$!
  pids+=("$program")
  wait_for_keyboard "$probe" || { echo "FAIL the main window never took the keyboard ($mode)"; exit 1; }
  /usr/bin/python3 -B "$here/contrast.py" "$work" "$mode" || status=1
  kill "$program" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  wait "$program" 2>/dev/null || true
done
wine reg add 'HKCU\Control Panel\Accessibility\HighContrast' /v Flags /t REG_SZ /d 126 /f >/dev/null 2>&1 || true
exit $status
