#!/usr/bin/env bash
# The real program on a real X server, driven by real X input events:
# load the gun and fire, check the screenshot, open every dialog through the
# menu and close it, then leave through "Выход".
#   end_to_end.sh path/to/zalpomer [screenshot-dir]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

fail() { echo "end-to-end: FAIL: $*" >&2; exit 1; }

# Xvfb picks a free display itself and writes its number to fd 3.
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -f "$numberfile"; wait 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$numberfile" ] && break; sleep 0.1; done
[ -s "$numberfile" ] || fail "Xvfb did not start"
display=":$(head -n1 "$numberfile")"
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

"$program" &
app=$!

wait_for_window() {  # title -> window id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
pixel() {  # file x y -> "r g b"
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}
shot() { sleep 0.5; import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

main=$(wait_for_window "Залпомер") || fail "main window did not appear"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"   # X, Y, WIDTH, HEIGHT
[ "$X" -eq 2 ] && [ "$Y" -eq 97 ] || fail "window at $X,$Y, expected 2,97"

# The client area starts below the menu bar: the first row of the window's grey at x = 20.
start=$(shot start)
top=""
for dy in $(seq 0 60); do
  [ "$(pixel "$start" $((X + 20)) $((Y + dy)))" = "109 109 109" ] && { top=$((Y + dy)); break; }
done
[ -n "$top" ] || fail "client area not found"
left=$X
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; sleep 0.3; }

click 420 92     # "Зарядить орудие !"
click 420 132    # "ОГОНЬ !!!!"
fired=$(shot fired)
[ "$(pixel "$fired" $((left + 109)) $((top + 359)))" = "255 0 0" ] || fail "no red marker at the first second of flight"
read -r r g b <<<"$(pixel "$fired" $((left + 940)) $((top + 190)))"
[ "$r" -gt $((b + 60)) ] && [ "$g" -gt $((b + 30)) ] || fail "medal not shown (pixel $r $g $b)"
read -r r g b <<<"$(pixel "$fired" $((left + 864)) $((top + 320)))"
[ "$r" -ne 109 ] || [ "$g" -ne 109 ] || fail "burst not shown"
echo "end-to-end: shot fired, marker and medal seen"

# Every dialog through the real menu; the menu's items are found by walking it with the keyboard.
menu_entry() {  # n-th entry of "Меню"
  xdotool mousemove $((left + 25)) $((Y + 8)) click 1
  sleep 0.4
  for _ in $(seq "$1"); do xdotool key Down; sleep 0.1; done
  xdotool key Return
}
n=0
for title in "О программе" "Инструкция" "Немного теории" "Немного истории"; do
  n=$((n + 1))
  menu_entry "$n"
  dialog=$(wait_for_window "$title") || fail "\"$title\" did not open"
  sleep 0.3
  shot "dialog$n" >/dev/null
  [ -n "$dialog" ] || fail "no window id for \"$title\""
  xdotool key Return
  wait_gone "$title" || fail "\"$title\" did not close on Enter"
  echo "end-to-end: \"$title\" opened and closed"
done

# "Выход" ends the program at once, the gun loaded or not.
click 420 92
xdotool mousemove $((left + 73)) $((Y + 8)) click 1
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "program still running after Выход"; fi
wait "$app" || fail "program exited with an error"
app=""
echo "end-to-end: 1 passed, 0 failed"
