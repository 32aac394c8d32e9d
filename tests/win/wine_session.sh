# Sourced by the Windows program's tests: a Wine prefix made once and kept
# under ~/.cache (wineboot takes a while), and a private X server with a
# window manager on display :$WIN_DISPLAY (a screen of $WIN_SCREEN pixels,
# 1280x1024 unless set), both ended when the test exits.
set -euo pipefail
: "${WIN_DISPLAY:?}"
version=$(wine64 --version 2>/dev/null || wine --version)
export WINEPREFIX="${ZALPOMER_WINE_PREFIX:-$HOME/.cache/zalpomer/wine-${version}}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=":$WIN_DISPLAY"
work=$(mktemp -d)
pids=()
finish() {
  wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

Xvfb "$DISPLAY" -screen 0 "${WIN_SCREEN:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

if [ ! -f "$WINEPREFIX/.zalpomer-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1
  # A crash ends the program with a message on stderr instead of a dialog
  # that would wait for a click.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.zalpomer-ready"
fi

# Waits until the main window has the keyboard: the X server's input focus
# is on it, and its first field reports the focus through MSAA (which Wine
# does before the window is even shown). Keys sent before both hold are lost.
#   wait_for_keyboard <a11y_probe.exe>
wait_for_keyboard() {
  local deadline=$((SECONDS + 180)) asked=$SECONDS window focus
  while [ "$SECONDS" -lt "$deadline" ]; do
    focus=$(xdotool getwindowfocus getwindowname 2>/dev/null || true)
    if [ "$focus" = "Залпомер" ]; then
      wine "$1" "Залпомер" 2>/dev/null |
        awk -F'\t' '$1 == 1 && $2 == 42 && $3 ~ /[4567cdef]$/ { found = 1 } END { exit !found }' && return 0
    elif [ $((SECONDS - asked)) -ge 5 ]; then
      # A busy manager may have let an activation go by: asked again.
      asked=$SECONDS
      window=$(xdotool search --onlyvisible --name '^Залпомер$' 2>/dev/null | head -1 || true)
      [ -z "$window" ] || xdotool windowactivate "$window" 2>/dev/null || true
    fi
    sleep 0.2
  done
  echo "the X focus is on \"$focus\"" >&2
  return 1
}
