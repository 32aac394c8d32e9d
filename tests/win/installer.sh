#!/usr/bin/env bash
# The installer under Wine: a silent per-user install puts the program and its
# Start-menu entry in place, the installed program starts, and a silent
# uninstall leaves nothing behind.
#   installer.sh <setup.exe>     (a11y_probe.exe beside it)
set -euo pipefail
setup=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
user_dir="$WINEPREFIX/drive_c/users/$(whoami)"
programs="$user_dir/AppData/Local/Programs/Zalpomer"
entry="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Залпомер.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zalpomer'
fail() { echo "FAIL $*"; exit 1; }

# An earlier run that was cut short may have left its install behind.
if [ -f "$programs/uninstall.exe" ]; then wine "$programs/uninstall.exe" /S; wineserver -w; fi
listing() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp/' | sort); }
listing >"$work/before"

wine "$setup" /S
wineserver -w
[ -f "$programs/zalpomer.exe" ] || fail "no program at $programs"
[ -f "$programs/LICENSE.txt" ] && [ -f "$programs/licences/README.txt" ] || fail "the licences are missing"
[ -f "$entry" ] || fail "no Start-menu entry"
wine reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry"
echo "ok   installed: $(ls "$programs" | tr '\n' ' ')"

wine "$programs/zalpomer.exe" >/dev/null 2>&1 &
for _ in $(seq 600); do xdotool search --onlyvisible --name '^Залпомер$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --onlyvisible --name '^Залпомер$' >/dev/null || fail "the installed program did not start"
window=$(xdotool search --onlyvisible --name '^Залпомер$' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
wait_for_keyboard "$(dirname "$setup")/a11y_probe.exe" || fail "the installed program never took the keyboard"
xdotool key --delay 30 F10 Right Return
for _ in $(seq 300); do xdotool search --onlyvisible --name '^Залпомер$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^Залпомер$' >/dev/null 2>&1 && fail "the installed program did not end on Выход"
wineserver -k 2>/dev/null || true
echo "ok   the installed program started and ended"

wine "$programs/uninstall.exe" /S
wineserver -w
listing >"$work/after"
if ! diff "$work/before" "$work/after"; then
  fail "the uninstaller left the files above"
fi
[ ! -e "$programs" ] || fail "$programs is still there"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
echo "ok   uninstalled without a trace"
