#!/usr/bin/env bash
# The program opens no network socket: a whole drill (load, fire, a dialog,
# "Выход") under strace, with a session bus for the accessibility bridge to
# look for, shows local sockets only: the display's and the buses'.
#   test_no_network.sh PROGRAM
set -euo pipefail
program=${1:?usage: test_no_network.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "no-network test: FAIL: $*" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$here/xsession.sh"
open_scratch

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
# A private session bus when D-Bus is installed, so that the bridge really connects.
bus=()
if command -v dbus-run-session >/dev/null; then bus=(dbus-run-session --); fi
"${bus[@]}" strace -f -qq -e trace=socket,connect -o "$work/trace" "$program" >"$work/app.log" 2>&1 &
app=$!
main=$(wait_for_window "Залпомер") || { cat "$work/app.log" >&2; fail "no window"; }
find_client_area "$main" "$work/start.png" || fail "the main window was not drawn"
fire_once "$work/fired.png" || fail "no red marker after Load gun and Fire"
menu_entry 1 || fail "Меню did not open"
dialog=$(wait_for_window "О программе") || fail "the About dialog did not open"
xdotool key Return
leave "$app" || fail "Выход did not end the program"
app=""

echo "no-network test: sockets the program made:"
grep -E 'socket\(|connect\(' "$work/trace" | sed -E 's/^[0-9]+ +//' | sort | uniq -c | sed 's/^/  /'
[ -n "$(grep -E 'connect\(.*X11-unix' "$work/trace")" ] || fail "the trace shows no display connection; strace did not see the program"
families=$(grep -o -E 'socket\((AF|PF)_[A-Z0-9]+' "$work/trace" | sed -E 's/socket\(//' | sort -u)
[ "$families" = AF_UNIX ] || fail "sockets of families other than AF_UNIX: $families"
remote=$(grep -E 'connect\(' "$work/trace" | grep -v 'sa_family=AF_UNIX' || true)
[ -z "$remote" ] || fail "connections to non-local addresses: $remote"
echo "no-network test: only local sockets"
echo "no-network test: 1 passed, 0 failed"
