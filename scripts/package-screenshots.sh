#!/usr/bin/env bash
# Takes the dialog screenshot the AppStream metadata shows
# (docs/screenshot-theory.png): the real program on Xvfb under openbox,
# "Немного теории" opened through the menu, the dialog with its frame.
#   scripts/package-screenshots.sh [PROGRAM]   (default: build/ui/zalpomer)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/ui/zalpomer}
out=docs/screenshot-theory.png
fail() { echo "screenshots: $*" >&2; exit 1; }
[ -x "$program" ] || fail "no program at $program; build it first"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work HOME=$work

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

"$program" >/dev/null 2>&1 &
pids+=($!)
wait_for() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
main=$(wait_for "Залпомер") || fail "no main window"
sleep 1
# Under a reparenting window manager only xwininfo gives the client's own place.
x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $4 }')
y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $4 }')
# "Меню", then the third entry, "Немного теории".
xdotool mousemove $((x + 25)) $((y + 8)) click 1
sleep 0.5
xdotool key Down Down Down Return
dialog=$(wait_for "Немного теории") || fail "the theory dialog did not open"
sleep 1
import -window "$dialog" -frame "$work/shot.png"
# Stored without time stamps, so that taking it again changes nothing.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$out"
echo "screenshots: $out $(identify -format '%wx%h' "$out")"
