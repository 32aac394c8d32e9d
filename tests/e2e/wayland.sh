#!/usr/bin/env bash
# The program on a Wayland compositor (weston, headless), with no X server
# at all: it must choose Wayland by itself, open its main window as a native
# toplevel with its fixed size and draw into it.
#   wayland.sh path/to/zalpomer
set -euo pipefail
program=$1
work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY QT_QPA_PLATFORM

fail() { echo "wayland: FAIL: $*" >&2; [ -f "$work/program.log" ] && grep -v '^\[' "$work/program.log" | tail -n 20 >&2; exit 1; }
poll() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

weston --backend=headless-backend.so --socket=zalpomer-test --idle-time=0 --width=1280 --height=1024 \
  >"$work/weston.log" 2>&1 &
weston=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$weston" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
poll 100 test -S "$XDG_RUNTIME_DIR/zalpomer-test" || { cat "$work/weston.log" >&2; fail "weston did not start"; }

# The client side of the protocol, as the program speaks it.
WAYLAND_DISPLAY=zalpomer-test WAYLAND_DEBUG=client "$program" >"$work/program.log" 2>&1 &
app=$!
said() { grep -q -- "$1" "$work/program.log"; }
poll 300 said 'xdg_toplevel@[0-9]*\.set_title("Залпомер")' || fail "no Wayland toplevel titled Залпомер"
said 'xdg_toplevel@[0-9]*\.set_min_size(1013, 515)' && said 'xdg_toplevel@[0-9]*\.set_max_size(1013, 515)' ||
  fail "the toplevel's size is not fixed at 1013 x 515"
poll 300 said 'wl_surface@[0-9]*\.attach(wl_buffer' || fail "the main window was never drawn"
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "wayland: native toplevel \"Залпомер\", fixed at 1013 x 515, drawn"
