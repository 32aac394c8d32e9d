#!/usr/bin/env bash
# The real program on a real X server under a real window manager, driven by
# real X input events: the main window's place, a border that no drag
# changes, maximise where the manager offers it, every dialog centred by its
# frame and kept where it was dragged, a minimised dialog coming back with
# its main window, Enter on focused buttons, Alt with letters typing nothing,
# a shot checked on the screenshot, and the close box ending the program.
#   desktop.sh path/to/zalpomer xfwm4|openbox|metacity|mutter|none [screenshot-dir]
set -euo pipefail
program=$1
wm=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"
work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER

fail() { echo "desktop($wm): FAIL: $*" >&2; exit 1; }
note() { echo "desktop($wm) ${SECONDS}s: $*"; }

# Runs a command every tenth of a second until it succeeds, at most $1 times.
poll() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
manager=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  jobs -p | xargs -r kill 2>/dev/null || true
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
poll 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
poll 100 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not answer"

# --- the window manager -------------------------------------------------
case $wm in
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & expected=Xfwm4 ;;
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & expected=Openbox ;;
  metacity) metacity --sm-disable >"$work/wm.log" 2>&1 & expected=Metacity ;;
  mutter) dbus-run-session -- mutter --x11 --sm-disable >"$work/wm.log" 2>&1 & expected=Mutter ;;
  none) expected="" ;;
  *) fail "unknown window manager $wm" ;;
esac
[ -n "$expected" ] && manager=$!
running_manager() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q "\"$expected\""
}
if [ -n "$expected" ]; then
  poll 150 running_manager || { cat "$work/wm.log" >&2; fail "$wm did not start"; }
fi

# --- looking at windows ---------------------------------------------------
window_named() {  # title -> id of the visible window
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
wait_window() {  # title -> id
  local id=""
  for _ in $(seq 100); do
    id=$(window_named "$1" || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() { [ -z "$(window_named "$1" || true)" ]; }
client() {  # id -> "x y width height" of the client area on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width/{w=$NF} /^ *Height/{h=$NF} END{print x, y, w, h}'
}
extents() {  # id -> "left right top bottom" of the manager's frame
  local e
  e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  echo "${e:-0 0 0 0}"
}
framed() {  # id: the manager has put its frame around the window
  [ -z "$expected" ] || xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =
}
frame() {  # id -> "x y width height" of the frame the user sees
  local x y w h l r t b
  read -r x y w h <<<"$(client "$1")"
  read -r l r t b <<<"$(extents "$1")"
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
frame_at() {  # id x y (within one pixel)
  local x y w h
  read -r x y w h <<<"$(frame "$1")"
  [ $((x - $2)) -ge -1 ] && [ $((x - $2)) -le 1 ] && [ $((y - $3)) -ge -1 ] && [ $((y - $3)) -le 1 ]
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q IsUnMapped; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q "_NET_WM_ACTION_$2"; }
# Screenshots are probed as plain pixmaps, which are quick to write; the ones
# worth looking at later are kept as PNG, written in the background.
shot() { import -window root "$work/$1.ppm"; echo "$work/$1.ppm"; }
keepers=()
keep() { convert "$work/$1.ppm" "$shots/$wm-$1.png" & keepers+=($!); }
pixel() {  # file x y -> "r g b"
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}
# How many pixels of a box are pure red; the box is x y width height.
red_pixels() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Pointer drags are paced like a hand's, so that every manager sees the motion.
drag() {  # x y dx dy
  xdotool mousemove "$1" "$2" sleep 0.15 mousedown 1 sleep 0.1 \
    mousemove $(($1 + $3 / 4)) $(($2 + $4 / 4)) sleep 0.1 \
    mousemove $(($1 + $3)) $(($2 + $4)) sleep 0.15 mouseup 1
}
# Where a border is grabbed and which way it is pulled. A border of some
# pixels is grabbed in its middle; a manager whose frame has no visible
# border keeps an invisible one a few pixels wide outside it.
Borders="right bottom left bottom-right bottom-left"
border_drag() {  # id name -> "x y dx dy"
  local x y w h l r t b
  read -r x y w h <<<"$(client "$1")"
  read -r l r t b <<<"$(extents "$1")"
  local right=$((x + w + (r > 0 ? r / 2 : 3))) left=$((x - 1 - (l > 0 ? l / 2 : 3))) bottom=$((y + h + (b > 0 ? b / 2 : 3)))
  case $2 in
    right) echo "$right $((y + h / 2)) 80 0" ;;
    bottom) echo "$((x + w / 2)) $bottom 0 60" ;;
    left) echo "$left $((y + h / 2)) -80 0" ;;
    bottom-right) echo "$right $bottom 80 60" ;;
    bottom-left) echo "$left $bottom -80 60" ;;
  esac
}
# Asks the manager to put a frame's top left corner somewhere and waits until it is there.
move_frame() {  # id x y
  wmctrl -i -r "$1" -e "0,$2,$3,-1,-1"
  poll 50 frame_at "$1" "$2" "$3"
}

# --- the drag reaches the manager's resize handles --------------------------
# A window that may be resized proves that the drags below would resize one.
if [ -n "$expected" ]; then
  xev -geometry 300x200+600+600 >/dev/null 2>&1 &
  controller=$!
  control=$(wait_window "Event Tester") || fail "the control window did not appear"
  poll 50 framed "$control" || fail "the control window got no frame"
  for name in $Borders; do
    read -r px py dx dy <<<"$(border_drag "$control" "$name")"
    read -r _ _ w0 h0 <<<"$(client "$control")"
    resized() { local w h; read -r _ _ w h <<<"$(client "$control")"; [ "$w" != "$w0" ] || [ "$h" != "$h0" ]; }
    # A busy manager may start its resize after the pointer has moved on and
    # see no motion: the drag is tried again, each time given ten seconds.
    for _ in 1 2 3; do
      drag "$px" "$py" "$dx" "$dy"
      poll 100 resized && break
    done
    resized || fail "a drag of the $name border does not resize a resizable window under $wm"
  done
  kill "$controller"
  poll 50 gone "Event Tester" || true
  note "the five border drags resize a resizable window"
fi

# --- the main window -------------------------------------------------------
"$program" 2>"$work/program.log" &
app=$!
main=$(wait_window "Залпомер") || fail "main window did not appear: $(cat "$work/program.log")"
poll 50 framed "$main" || fail "the main window got no frame"
poll 50 frame_at "$main" 2 97 || fail "main window's frame at $(frame "$main"), expected 2 97"
read -r X Y W H <<<"$(client "$main")"
note "main window: frame at 2 97, client $W x $H at $X $Y, frame extents $(extents "$main")"

# The range starts below the menu bar: the first row of the window's grey at x = 20.
# A compositing manager shows the window some frames after mapping it, and
# may animate it on the way: the row counts once two shots in a row agree.
# Under load mutter took more than three seconds: up to thirty.
top=""
seen=""
range_found() {
  local dy
  start=$(shot start)
  # The column x = 20 under the window's top edge, one pixel a line.
  dy=$(convert "$start" -crop "1x61+$((X + 20))+$Y" +repage -depth 8 txt:- |
    awk -F'[,:]' '/#6D6D6D/ {print $2; exit}')
  [ -n "$dy" ] && [ "$dy" = "$seen" ] && top=$((Y + dy)) && return 0
  seen=$dy
  return 1
}
poll 300 range_found || fail "the range was not found below the menu bar"
keep start
left=$X
[ $((Y + H - top)) -eq 497 ] && [ "$W" -eq 1013 ] || fail "client area $W x $((Y + H - top)), expected 1013 x 497"

# Alt with letters types nothing: the start-up text of Edit1 is still whole.
xdotool key --delay 40 alt+m alt+Cyrillic_em alt+shift+a alt+1
xdotool key ctrl+a
field_text() { [ "$(xclip -o -selection primary 2>/dev/null)" = "$1" ]; }
poll 30 field_text 800 || fail "Edit1 holds \"$(xclip -o -selection primary 2>/dev/null)\" after Alt with letters"
note "Alt with letters typed nothing into Edit1"

if [ -n "$expected" ]; then
  # No drag of any border or corner changes the size, and nothing fights.
  xev -id "$main" -event structure >"$work/configure.log" 2>&1 &
  watcher=$!
  poll 30 test -s "$work/configure.log" || true
  # Away from the screen's edge, so that every border can be grabbed.
  move_frame "$main" 150 150 || fail "the main window could not be moved"
  away=150
  for name in $Borders; do
    read -r px py dx dy <<<"$(border_drag "$main" "$name")"
    drag "$px" "$py" "$dx" "$dy"
    # Whatever the drag did is done once the manager has carried out a later move.
    away=$((310 - away))
    move_frame "$main" "$away" 150 || fail "the main window could not be moved after the $name drag"
    read -r _ _ w h <<<"$(client "$main")"
    [ "$w" -eq "$W" ] && [ "$h" -eq "$H" ] || fail "the $name drag changed the size to $w x $h"
  done
  kill "$watcher"
  configures=$(grep -c '^ConfigureNotify' "$work/configure.log" || true)
  resizes=$(grep -A2 '^ConfigureNotify' "$work/configure.log" | grep -o 'width [0-9]*, height [0-9]*' |
    grep -vc "width $W, height $H" || true)
  [ "$resizes" -eq 0 ] || fail "$resizes ConfigureNotify events with another size during the drags"
  [ "$configures" -le 40 ] || fail "$configures ConfigureNotify events during five drags"
  move_frame "$main" 2 97 || fail "the main window could not be moved back"
  note "five border drags: size stays $W x $H, $configures ConfigureNotify events, none with another size"

  # Maximise: offered by xfwm4 for this window; the others withdraw it from
  # a window of fixed size.
  if [ "$wm" = xfwm4 ]; then want=yes; else want=no; fi
  if allowed "$main" MAXIMIZE_HORZ; then offered=yes; else offered=no; fi
  [ "$offered" = "$want" ] || fail "maximise offered: $offered, expected $want"
  if [ "$offered" = yes ]; then
    before=$start
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    grown() { local w h; read -r _ _ w h <<<"$(client "$main")"; [ "$w" -gt "$W" ] && [ "$h" -gt "$H" ]; }
    poll 50 grown || fail "maximise did not enlarge the window"
    read -r mx my mw mh <<<"$(client "$main")"
    mtop=$((my + top - Y))
    # Let the program paint its new size before looking.
    painted_grey() { [ "$(pixel "$(shot maximised)" $((mx + mw - 5)) $((my + mh - 5)))" = "109 109 109" ]; }
    poll 30 painted_grey || fail "the added area is not the window's grey"
    maximised=$work/maximised.ppm
    keep maximised
    # Every element keeps its pixel place: the range, as it was, in the top left corner.
    convert "$before" -crop "1013x497+$left+$top" +repage "$work/range-before.png"
    convert "$maximised" -crop "1013x497+$mx+$mtop" +repage "$work/range-after.png"
    differing=$(compare -metric AE "$work/range-before.png" "$work/range-after.png" null: 2>&1 || true)
    [ "$differing" -le 30 ] || fail "$differing pixels of the range moved when maximised (the caret alone may blink)"
    [ "$(pixel "$maximised" $((mx + 1013 + 20)) $((mtop + 200)))" = "109 109 109" ] || fail "right of the range is not grey"
    wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
    restored() { local w h; read -r _ _ w h <<<"$(client "$main")"; [ "$w" -eq "$W" ] && [ "$h" -eq "$H" ]; }
    poll 50 restored || fail "restore did not bring back $W x $H"
    poll 50 frame_at "$main" 2 97 || fail "restore did not bring the frame back to 2 97"
    note "maximised to $mw x $mh with the range in place ($differing pixels differ) and grey around it; restored"
  else
    # Asked anyway, the manager refuses; the move after it shows the request was handled.
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    move_frame "$main" 12 97 || fail "the main window could not be moved"
    read -r _ _ w h <<<"$(client "$main")"
    [ "$w" -eq "$W" ] && [ "$h" -eq "$H" ] || fail "a maximise request changed the size to $w x $h"
    move_frame "$main" 2 97 || fail "the main window could not be moved back"
    note "maximise not offered, and a request for it changes nothing"
  fi
fi

# --- the dialogs -------------------------------------------------------------
popups() { xdotool search --onlyvisible --classname zalpomer 2>/dev/null | wc -l; }
menu_entry() {  # n-th entry of "Меню"
  local before
  before=$(popups)
  xdotool mousemove $((left + 25)) $((Y + 8)) click 1
  menu_open() { [ "$(popups)" -gt "$before" ]; }
  poll 50 menu_open || fail "Меню did not open"
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
# Client size and the OK button's box of each dialog.
declare -A size=([1]="298 257" [2]="530 225" [3]="824 684" [4]="961 573")
declare -A ok=([1]="111 204" [2]="239 188" [3]="367 652" [4]="439 532")
n=0
for title in "О программе" "Инструкция" "Немного теории" "Немного истории"; do
  n=$((n + 1))
  menu_entry "$n"
  dialog=$(wait_window "$title") || fail "\"$title\" did not open"
  poll 50 framed "$dialog" || fail "\"$title\" got no frame"
  read -r _ _ fw fh <<<"$(frame "$dialog")"
  cx=$(((1280 - fw) / 2))
  cy=$(((1024 - fh) / 2))
  poll 30 frame_at "$dialog" "$cx" "$cy" || fail "\"$title\" frame at $(frame "$dialog"), centred is $cx $cy"
  read -r dx dy dw dh <<<"$(client "$dialog")"
  read -r sw sh <<<"${size[$n]}"
  [ "$dw" -eq "$sw" ] && [ "$dh" -eq "$sh" ] || fail "\"$title\" client $dw x $dh, expected $sw x $sh"
  ! allowed "$dialog" MAXIMIZE_HORZ || fail "\"$title\" offers maximise"
  ! allowed "$dialog" RESIZE || fail "\"$title\" offers resizing"
  if allowed "$dialog" MINIMIZE; then minimise="offers minimise"; else minimise="no minimise"; fi
  # The OK button is drawn: its caption dark on the button, the dialog's face around it.
  read -r ox oy <<<"${ok[$n]}"
  drawn_ok() {
    local picture dark
    picture=$(shot "dialog$n")
    dark=$(convert "$picture" -crop "75x25+$((dx + ox))+$((dy + oy))" +repage -colorspace Gray -threshold 40% -negate \
      -format '%[fx:int(mean*w*h+0.5)]' info:)
    [ "$dark" -ge 20 ] && [ "$(pixel "$picture" $((dx + ox - 3)) $((dy + oy + 12)))" != "$(pixel "$picture" $((dx + ox + 37)) $((dy + oy + 12)))" ] &&
      [ "$(pixel "$picture" $((dx + ox - 3)) $((dy + oy + 12)))" = "240 240 240" ]
  }
  # A compositing manager may show a window a few seconds after the program
  # painted it, on a loaded machine.
  if ! poll 300 drawn_ok; then
    # Tell a window the program never painted from one the manager never showed.
    import -window "$dialog" "$shots/$wm-dialog$n-own.png"
    keep "dialog$n"
    wait "${keepers[@]}"
    fail "\"$title\": no OK button on the screen at ${ok[$n]} (see $shots/$wm-dialog$n.png; the window's own pixels: $shots/$wm-dialog$n-own.png)"
  fi
  keep "dialog$n"
  if [ -n "$expected" ]; then
    # Dragged by its title bar, and shown there again next time.
    read -r fx fy _ _ <<<"$(frame "$dialog")"
    read -r _ _ t _ <<<"$(extents "$dialog")"
    drag $((fx + fw / 3)) $((fy + t / 2)) -60 -40
    poll 30 frame_at "$dialog" $((fx - 60)) $((fy - 40)) || fail "\"$title\" did not follow the drag of its title bar: $(frame "$dialog")"
  fi
  xdotool key Return
  poll 50 gone "$title" || fail "\"$title\" did not close on Enter"
  if [ -n "$expected" ]; then
    menu_entry "$n"
    dialog=$(wait_window "$title") || fail "\"$title\" did not open again"
    poll 30 frame_at "$dialog" $((fx - 60)) $((fy - 40)) || fail "\"$title\" reopened at $(frame "$dialog"), left at $((fx - 60)) $((fy - 40))"
    xdotool key Return
    poll 50 gone "$title" || fail "\"$title\" did not close on Enter the second time"
  fi
  if [ -n "$expected" ]; then kept=", kept where dragged"; else kept=""; fi
  note "\"$title\": frame centred at $cx $cy, OK drawn$kept, closed by Enter; $minimise"
done

# A minimised dialog comes back with its main window, as a taskbar would restore it.
if [ -n "$expected" ]; then
  menu_entry 1
  dialog=$(wait_window "О программе") || fail "the About dialog did not open"
  poll 50 framed "$dialog" || true
  # Whatever the manager does with the request, the dialog is never lost:
  # restoring the main window, as a taskbar does, shows it again. A manager
  # that offers minimise must also carry it out.
  xdotool windowminimize "$dialog"
  if poll 20 unmapped "$dialog"; then went=yes; else went=no; fi
  if allowed "$dialog" MINIMIZE && [ "$went" = no ]; then
    fail "the dialog offers minimise but stayed on screen when minimised"
  fi
  wmctrl -i -a "$main"
  poll 50 viewable "$dialog" || fail "the dialog was not on screen after the main window was restored (minimised: $went)"
  poll 50 viewable "$main" || fail "the main window did not come back"
  if [ "$went" = yes ]; then
    note "a minimised dialog came back when the main window was restored"
  else
    note "the manager kept the dialog on screen when asked to minimise it"
  fi
  xdotool windowactivate --sync "$dialog" key Return 2>/dev/null || xdotool key Return
  poll 50 gone "О программе" || fail "the About dialog did not close"
fi

# --- Enter on focused buttons, a shot ------------------------------------
# Edit1 → Edit2 → Edit3 → (Fire, disabled) → Set target → Load gun.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool mousemove $((left + 300)) $((top + 200)) click 1   # the range: activates, focuses nothing
xdotool key Tab Tab Tab Tab Return
ready() { [ "$(red_pixels "$(shot loaded)" $((left + 8)) $((top + 352)) 61 23)" -gt 20 ]; }
poll 30 ready || fail "Enter on the focused Load gun button did not load (no \"Готово!\")"
xdotool key shift+Tab shift+Tab KP_Enter
fired() { [ "$(pixel "$(shot fired)" $((left + 109)) $((top + 359)))" = "255 0 0" ]; }
poll 30 fired || fail "keypad Enter on the focused Fire button did not fire (no marker at the first second)"
fired=$work/fired.ppm
keep fired
read -r r g b <<<"$(pixel "$fired" $((left + 940)) $((top + 190)))"
[ "$r" -gt $((b + 60)) ] && [ "$g" -gt $((b + 30)) ] || fail "medal not shown (pixel $r $g $b)"
# The burst stands over the landing point (825): the upper part of its box,
# clear of markers and tank, is a different picture from the field at start.
convert "$work/start.ppm" -crop "75x65+$((left + 825))+$((top + 285))" +repage "$work/burst-before.ppm"
convert "$fired" -crop "75x65+$((left + 825))+$((top + 285))" +repage "$work/burst-after.ppm"
burst_changed=$(compare -metric AE -fuzz 10% "$work/burst-before.ppm" "$work/burst-after.ppm" null: 2>&1 || true)
[ "${burst_changed%%.*}" -gt 2400 ] || fail "burst not shown ($burst_changed of 4875 pixels changed where it lands)"
note "Enter loaded, keypad Enter fired: marker, medal and burst seen ($burst_changed of 4875 pixels changed where it lands)"

# --- closing ----------------------------------------------------------------
if [ -n "$expected" ]; then
  wmctrl -i -c "$main"   # the close box, through the manager
  how="the close box"
else
  xdotool mousemove $((left + 73)) $((Y + 8)) click 1   # "Выход"
  how="Выход"
fi
ended() { ! kill -0 "$app" 2>/dev/null; }
poll 50 ended || fail "program still running after $how"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "program ended with status $status: $(cat "$work/program.log")"
wait "${keepers[@]}"
note "$how ended the program; screenshots in $shots"
