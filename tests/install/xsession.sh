# Sourced by the install tests that start the program: a scratch folder
# cleaned up on exit, an Xvfb of their own, finding the main window, and one
# shot of the drill through real X input. The caller defines fail().

# Makes the scratch folder `work`; on exit the program (pid in `app`) and
# Xvfb are stopped and the folder removed.
open_scratch() {
  work=$(mktemp -d)
  app=""
  xvfb_pid=""
  trap close_scratch EXIT
}

close_scratch() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  # Mounts a test made lived in the program's own mount namespace and went with it.
  rm -rf --one-file-system "$work"
}

# Starts Xvfb on a free display (it writes the number to fd 3) and exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  display_number=$(head -n1 "$work/display")
  export DISPLAY=":$display_number"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not answer"
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

wait_for_window() {  # title -> window id
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

pixel() {  # file x y -> "r g b"
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# Waits until the window has drawn its scene, then sets X, Y (the window) and
# left, top (the client area below the menu bar: the first row of the
# window's grey at x = 20).
find_client_area() {  # window-id screenshot-file
  local dy
  for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$1")"   # X, Y, WIDTH, HEIGHT
    import -window root "$2"
    top=""
    for dy in $(seq 0 60); do
      [ "$(pixel "$2" $((X + 20)) $((Y + dy)))" = "109 109 109" ] && { top=$((Y + dy)); break; }
    done
    [ -n "$top" ] && { left=$X; return 0; }
    sleep 0.2
  done
  return 1
}

# How many pixels of a box are pure red; the box is x y width height.
red_pixels() {  # file x y width height
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Load gun, Fire once the gun shows it is loaded ("Готово!" in red), and a
# screenshot of the result; checks the first marker.
fire_once() {  # screenshot-file
  local loaded=""
  xdotool mousemove $((left + 420)) $((top + 92)) click 1     # "Зарядить орудие !"
  for _ in $(seq 50); do
    import -window root "$1"
    [ "$(red_pixels "$1" $((left + 8)) $((top + 352)) 61 23)" -gt 20 ] && { loaded=1; break; }
    sleep 0.1
  done
  [ -n "$loaded" ] || return 1
  xdotool mousemove $((left + 420)) $((top + 132)) click 1    # "ОГОНЬ !!!!"
  for _ in $(seq 50); do
    sleep 0.2
    import -window root "$1"
    [ "$(pixel "$1" $((left + 109)) $((top + 359)))" = "255 0 0" ] && return 0
  done
  return 1
}

# Opens "Меню" and picks its n-th entry once the drop-down is on the screen.
menu_entry() {  # n
  local before count
  before=$(xdotool search --onlyvisible --classname zalpomer 2>/dev/null | wc -l)
  xdotool mousemove $((left + 25)) $((Y + 8)) click 1
  for _ in $(seq 50); do
    count=$(xdotool search --onlyvisible --classname zalpomer 2>/dev/null | wc -l)
    [ "$count" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$count" -gt "$before" ] || return 1
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# "Выход" in the menu bar, then waits for the program to end with status 0.
leave() {  # pid
  xdotool mousemove $((left + 73)) $((Y + 8)) click 1
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
}
