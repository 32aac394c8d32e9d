#!/usr/bin/env bash
# Without a desktop the program says so in Russian and English and ends
# with status 1, instead of aborting.
#   no_display.sh path/to/zalpomer
set -euo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

# An X display number nobody serves.
free=4999
while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done

failures=0
while IFS='|' read -r name settings; do
  status=0
  # shellcheck disable=SC2086
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" $settings \
    timeout 30 "$program" >"$runtime/out" 2>"$runtime/err" || status=$?
  message=$(cat "$runtime/err")
  if [ "$status" -ne 1 ]; then
    echo "no-display: FAIL ($name): exit status $status, expected 1; stderr: $message" >&2
    failures=$((failures + 1))
  elif [ "$(wc -l <"$runtime/err")" -ne 2 ] || ! grep -q 'нужен графический рабочий стол' "$runtime/err" ||
    ! grep -q 'needs a graphical desktop' "$runtime/err"; then
    echo "no-display: FAIL ($name): expected two lines, Russian and English; got: $message" >&2
    failures=$((failures + 1))
  else
    echo "no-display: $name: status 1, \"$(head -n1 "$runtime/err")\""
  fi
done <<CASES
nothing set|
an X display nobody serves|DISPLAY=:$free
a Wayland socket that does not exist|WAYLAND_DISPLAY=wayland-$free
the X platform asked for without a display|QT_QPA_PLATFORM=xcb
CASES
[ "$failures" -eq 0 ] || exit 1
