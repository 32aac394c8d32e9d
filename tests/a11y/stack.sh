#!/usr/bin/env bash
# Runs a command on a desktop of its own: an X server (Xvfb picks a free
# display), a private session bus and the AT-SPI bus with its registry, as a
# screen reader meets them on a real desktop.
#   stack.sh command [args...]
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
numberfile="$runtime/display"
# -noreset: the server would reset, refusing connections for a moment,
# whenever its last client left (the bus launcher is a client for a moment).
# STACK_DISPLAY=:N asks for that display instead of the first free one, for
# machines where displays are shared out among users.
Xvfb ${STACK_DISPLAY:-} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$runtime"; }
trap cleanup EXIT
for _ in $(seq 200); do [ -s "$numberfile" ] && break; sleep 0.05; done
[ -s "$numberfile" ] || { echo "stack: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$numberfile")"
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
export XDG_RUNTIME_DIR="$runtime"
export HOME="$runtime"   # the screen reader keeps its settings there
export XDG_CONFIG_HOME="$runtime/config" XDG_DATA_HOME="$runtime/data" XDG_CACHE_HOME="$runtime/cache"
# Qt talks to the AT-SPI bus whatever the desktop's settings say.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# The session bus lives as long as the command; the AT-SPI bus launcher is
# started on it by name, and it starts the registry.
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
