#!/usr/bin/env bash
# Runs a command on a desktop of its own for the page under Orca: an X
# server on the first free display from ZALPOMER_DISPLAYS (default 50-59),
# a private session bus and the AT-SPI bus with its registry. Orca started
# inside talks only to this session's buses, so it cannot end another
# user's (or another test's) Orca.
#   orca_stack.sh command [args...]
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
xvfb=""
cleanup() { [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }; rm -rf "$runtime"; }
trap cleanup EXIT
for n in $(seq ${ZALPOMER_DISPLAYS:-50 59}); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  # Ours only when its lock names our server: a test started at the same
  # moment may have taken the display, and its server would answer too.
  ours() { kill -0 "$xvfb" 2>/dev/null && [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ]; }
  for _ in $(seq 200); do ours && xdpyinfo >/dev/null 2>&1 && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.05; done
  ours && xdpyinfo >/dev/null 2>&1 && break
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; xvfb=""
done
[ -n "$xvfb" ] || { echo "orca_stack: no free display" >&2; exit 1; }
export XDG_RUNTIME_DIR="$runtime"
export HOME="$runtime"
export XDG_CONFIG_HOME="$runtime/config" XDG_DATA_HOME="$runtime/data" XDG_CACHE_HOME="$runtime/cache"
export NO_AT_BRIDGE=0 GTK_A11Y=atspi
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

status=0
dbus-run-session -- bash -c '
  set -e
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
  done
  "$@"
' stack "$@" || status=$?
exit "$status"
