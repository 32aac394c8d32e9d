#!/usr/bin/env bash
# Under IceWM, Alt+F11 makes the focused window full screen whatever its size
# hints say; the About dialog, opened from the keyboard, must keep its size.
#   icewm_fixed_dialog.sh path/to/zalpomer
set -euo pipefail
program=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$runtime"; }
trap cleanup EXIT

# Polls a command until it succeeds (20 s at most).
until_true() { for _ in $(seq 400); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done; return 1; }

Xvfb ${STACK_DISPLAY:-} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" >/dev/null 2>&1 &
pids+=($!)
until_true test -s "$runtime/display"
export DISPLAY=":$(head -n1 "$runtime/display")" HOME="$runtime" XDG_RUNTIME_DIR="$runtime"
until_true xdpyinfo
icewm >/dev/null 2>&1 &
pids+=($!)
until_true xprop -root _NET_SUPPORTING_WM_CHECK
"$program" >/dev/null 2>&1 &
pids+=($!)
app=$!

window_named() {
  for w in $(xdotool search --onlyvisible --pid "$app" --name "$1"); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
until_true window_named "Залпомер"
main=$(window_named "Залпомер")
xdotool windowactivate --sync "$main"
xdotool key --delay 100 alt Down Return
until_true test -n "$(window_named 'О программе')"
about=$(window_named "О программе")
size=$(geometry "$about")
# Every change of the dialog's state, as the manager and the program make them.
xprop -spy -id "$about" _NET_WM_STATE >"$runtime/states" 2>/dev/null &
pids+=($!)
until_true test -s "$runtime/states"
xdotool key alt+F11
# The manager makes it full screen, then the program asks for it back.
until_true grep -q FULLSCREEN "$runtime/states"
until_true bash -c "tail -n1 '$runtime/states' | grep -vq FULLSCREEN"
if [ "$(geometry "$about")" != "$size" ]; then
  echo "icewm: FAIL: the About dialog went from $size to $(geometry "$about") after Alt+F11" >&2
  exit 1
fi
echo "icewm: the About dialog kept $size after Alt+F11"
