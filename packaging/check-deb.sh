#!/usr/bin/env bash
# Builds the .deb, installs it on this machine with apt, starts the installed
# program on its own Xvfb, checks its window, then removes the package again.
# Needs root (or sudo) and changes the system while it runs.
#   packaging/check-deb.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
fail() { echo "check-deb: FAIL: $*" >&2; exit 1; }

# Someone else's installed copy is not ours to replace and remove.
if dpkg-query -W -f='${Status}' zalpomer 2>/dev/null | grep -q 'install ok installed'; then
  fail "zalpomer is already installed; remove it first"
fi

cmake --build "$build" --target zalpomer
(cd "$build" && cpack)
deb=$(realpath "$build"/zalpomer_*_"$(dpkg --print-architecture)".deb)
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y "$deb"
xvfb=""
app=""
work=$(mktemp -d)
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
  $sudo apt-get remove -y zalpomer >/dev/null
}
trap cleanup EXIT

[ "$(command -v zalpomer)" = /usr/bin/zalpomer ] || fail "zalpomer is not on PATH at /usr/bin"
desktop-file-validate /usr/share/applications/io.github.zalpomer.zalpomer.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.zalpomer.zalpomer.metainfo.xml

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR=$work

zalpomer &
app=$!
sleep 2
kill -0 "$app" 2>/dev/null || fail "the installed program exited"
window=$(xdotool search --onlyvisible --name '^Залпомер$' | head -n1 || true)
[ -n "$window" ] || fail "no window titled Залпомер"
echo "check-deb: $(basename "$deb") installs, and /usr/bin/zalpomer shows its window ($window)"
