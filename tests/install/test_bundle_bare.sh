#!/usr/bin/env bash
# The portable archive in a bare Debian 12 (debootstrap minbase: no Qt, no X
# libraries, no fonts), unpacked there and started in a chroot against this
# test's Xvfb: the window is drawn, a shot shows its marker and its red texts
# in the same faces as the build's program draws them with Debian's fonts,
# and "Выход" ends it. Needs root; exits 77 (skipped) without.
#   test_bundle_bare.sh PACKAGES_DIR PROGRAM
set -euo pipefail
packages=${1:?usage: test_bundle_bare.sh PACKAGES_DIR PROGRAM}
program=${2:?usage: test_bundle_bare.sh PACKAGES_DIR PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "bare-system test: FAIL: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  echo "bare-system test: SKIPPED: debootstrap and chroot need root"
  exit 77
fi

name=zalpomer-$ZALPOMER_VERSION-$(uname -m)
archive=$packages/$name.tar.gz
[ -f "$archive" ] || fail "no $name.tar.gz in $packages"
shots=$packages/bare-system
rm -rf "$shots"
mkdir -p "$shots"

tree=$(bash "$here/bare_debian.sh") || fail "no bare Debian tree"
# shellcheck source=xsession.sh
source "$here/xsession.sh"
open_scratch

root=$work/root
mkdir "$root"
tar -xzf "$tree" -C "$root"
# Bare indeed: nothing the archive brings is there already.
present=$(find "$root/usr/lib" "$root/lib" \( -name 'libQt6*' -o -name 'libX11.so*' -o -name 'libxcb.so*' \
                -o -name 'libfontconfig.so*' -o -name 'libfreetype.so*' -o -name 'libjpeg.so*' \) 2>/dev/null || true)
[ -z "$present" ] || fail "the bare system already has: $present"
fonts=$(find "$root/usr/share/fonts" "$root/usr/local/share/fonts" -type f 2>/dev/null || true)
[ -z "$fonts" ] || fail "the bare system already has fonts: $fonts"
echo "bare-system test: $(chroot "$root" cat /etc/debian_version) minbase, glibc $(chroot "$root" ldd --version | head -n1 | grep -o '[0-9.]*$')"

mkdir -p "$root/opt"
tar -xzf "$archive" -C "$root/opt"
mkdir -p "$root/tmp/.X11-unix" "$root/proc" "$root/dev"

start_xvfb

# The program in its own mount namespace: the display's socket folder, /proc
# (Qt finds its folder through /proc/self/exe) and /dev bound in, then chroot.
start_in_bare_system() {
  unshare -m --propagation private sh -c '
    mount --bind /tmp/.X11-unix "$1/tmp/.X11-unix" &&
    mount -t proc proc "$1/proc" &&
    mount --rbind /dev "$1/dev" &&
    exec chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/bin:/bin LANG=C.UTF-8 \
      DISPLAY="$2" XDG_RUNTIME_DIR=/tmp/runtime "/opt/$3/zalpomer"' \
    sh "$root" "$DISPLAY" "$name" >"$work/app.log" 2>&1 &
  app=$!
}
mkdir -m 700 "$root/tmp/runtime"
start_in_bare_system
main=$(wait_for_window "Залпомер") || { cat "$work/app.log" >&2; fail "no window from the bare system"; }
find_client_area "$main" "$shots/start.png" || { cat "$work/app.log" >&2; fail "the main window was not drawn"; }
fire_once "$shots/fired.png" || fail "no red marker after Load gun and Fire"
import -window "$main" "$shots/window.png"
bare_left=$left bare_top=$top
leave "$app" || { cat "$work/app.log" >&2; fail "Выход did not end the program"; }
app=""
echo "bare-system test: window drawn, shot fired, Выход ended the program"

# The same shot from the build's program on this system, with Debian's font
# packages: the red texts after the shot ("МОЛОДЕЦ !" and the slogan) must
# be drawn in the same faces, so the same pixels.
"$program" >"$work/reference.log" 2>&1 &
app=$!
main=$(wait_for_window "Залпомер") || fail "no window from the build's program"
find_client_area "$main" "$work/ref-start.png" || fail "the build's window was not drawn"
fire_once "$shots/reference.png" || fail "no red marker from the build's program"
leave "$app" || fail "Выход did not end the build's program"
app=""

# The strip of the client area above the field labels holds both red texts.
strip() {  # screenshot left top out
  convert "$1" -crop "1000x40+$2+$3" +repage "$4"
}
strip "$shots/fired.png" "$bare_left" "$bare_top" "$shots/texts.png"
strip "$shots/reference.png" "$left" "$top" "$shots/texts-reference.png"
red=$(convert "$shots/texts.png" -fx '(r > 0.8 && g < 0.2 && b < 0.2) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)
[ "$red" -gt 500 ] || fail "only $red red text pixels in $shots/texts.png"
differ=$(compare -metric AE "$shots/texts.png" "$shots/texts-reference.png" /dev/null 2>&1 || true)
[ "$differ" = 0 ] || fail "the red texts differ from the build's in $differ pixels: $shots/texts.png, $shots/texts-reference.png"
echo "bare-system test: $red red text pixels, the same as the build's program draws"
echo "bare-system test: 1 passed, 0 failed"
