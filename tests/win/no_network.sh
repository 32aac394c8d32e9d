#!/usr/bin/env bash
# The Windows program opens no network connection: every connect and send of
# the program's processes is traced while it starts, fires and ends.
#   no_network.sh <zalpomer.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
wineserver -k 2>/dev/null || true
strace -f -qq --seccomp-bpf -e trace=connect,sendto,sendmsg -o "$work/trace" wine "$exe" >/dev/null 2>&1 &
traced=$!
for _ in $(seq 600); do xdotool search --onlyvisible --name '^Залпомер$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --onlyvisible --name '^Залпомер$' >/dev/null || { echo "FAIL the window did not appear"; exit 1; }
# A whole shot, then "Выход", once the window has the keyboard (keys sent
# before that are lost, and the shot with them).
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Залпомер$' | head -1)" 2>/dev/null || true
wait_for_keyboard "$(dirname "$exe")/a11y_probe.exe" || { echo "FAIL the program never took the keyboard"; exit 1; }
xdotool key --delay 30 Tab Tab Return Tab Return shift+Tab shift+Tab Return F10 Right Return
for _ in $(seq 600); do xdotool search --onlyvisible --name '^Залпомер$' >/dev/null 2>&1 || break; sleep 0.1; done
if xdotool search --onlyvisible --name '^Залпомер$' >/dev/null 2>&1; then
  echo "FAIL the program did not take the keys: it is still open after Выход"
  exit 1
fi
# Wine's own services outlive the program; ending them ends the trace.
wineserver -k 2>/dev/null || true
wait "$traced" || true
calls=$(grep -c . "$work/trace" || true)
if grep -E 'AF_INET6?|sin_port|sin6_port' "$work/trace"; then
  echo "FAIL the program reached for the network"
  exit 1
fi
[ "$calls" -gt 0 ] || { echo "FAIL the trace saw no calls at all"; exit 1; }
echo "no network: $calls socket calls traced, all local"
