#!/usr/bin/env bash
# The portable archive in a bare Debian 12, or 11 (debootstrap minbase: no
# Qt, no X libraries, no fonts; 11's C library is older than the one the
# program was built against). Unpacked there, its install.sh must refuse
# copies of it that cannot run, leaving ~ as it was, and install the whole
# one; the installed program is started in a chroot against this test's
# Xvfb: the window is drawn, a shot shows its marker and its red texts in the
# same faces as the build's program draws them with Debian's fonts, and
# "Выход" ends it; uninstall.sh leaves ~ as it was. Needs root; exits 77
# (skipped) without.
#   test_bundle_bare.sh PACKAGES_DIR PROGRAM [bookworm|bullseye]
set -euo pipefail
packages=${1:?usage: test_bundle_bare.sh PACKAGES_DIR PROGRAM [SUITE]}
program=${2:?usage: test_bundle_bare.sh PACKAGES_DIR PROGRAM [SUITE]}
suite=${3:-bookworm}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "bare-system test ($suite): FAIL: $*" >&2; exit 1; }
say() { echo "bare-system test ($suite): $*"; }

if [ "$(id -u)" -ne 0 ]; then
  say "SKIPPED: debootstrap and chroot need root"
  exit 77
fi

name=zalpomer-$ZALPOMER_VERSION-$(uname -m)
archive=$packages/$name.tar.gz
[ -f "$archive" ] || fail "no $name.tar.gz in $packages"
shots=$packages/bare-system-$suite
rm -rf "$shots"
mkdir -p "$shots"

tree=$(bash "$here/bare_debian.sh" "$suite") || fail "no bare Debian tree"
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
say "$(chroot "$root" cat /etc/debian_version) minbase, glibc $(chroot "$root" ldd --version | head -n1 | grep -o '[0-9.]*$')"

mkdir -p "$root/opt"
tar -xzf "$archive" -C "$root/opt"
mkdir -p "$root/tmp/.X11-unix" "$root/proc" "$root/dev"
mkdir -m 700 "$root/tmp/runtime"
start_xvfb

# A pupil's account beside root's.
chroot "$root" useradd -m pupil
mkdir -m 700 "$root/tmp/runtime-pupil"
chroot "$root" chown pupil:pupil /tmp/runtime-pupil

# A command in the bare system, as root or as the pupil, in a mount
# namespace of its own: the display's socket folder, /proc (Qt finds its
# folder through /proc/self/exe) and /dev bound in, then chroot; a clean
# environment but for the display.
in_bare_system() {  # [--as pupil] command...
  local user=root home=/root runtime=/tmp/runtime
  if [ "$1" = --as ]; then user=$2 home=/home/$2 runtime=/tmp/runtime-$2; shift 2; fi
  unshare -m --propagation private sh -c '
    root=$1 display=$2 user=$3 home=$4 runtime=$5; shift 5
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" &&
    mount -t proc proc "$root/proc" &&
    mount --rbind /dev "$root/dev" &&
    exec chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="$home" PATH=/usr/bin:/bin \
      LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" "$@"' \
    sh "$root" "${DISPLAY:-}" "$user" "$home" "$runtime" "$@"
}
home_now() { (cd "$root/root" && find . | sort); }
home_before=$(home_now)
# What an installation for every user may touch, but the unpacked archive.
machine_now() { (cd "$root" && find opt usr/local -path "opt/$name" -prune -o -print | sort); }
machine_before=$(machine_now)

# install.sh on copies of the archive that cannot run here: it must say so
# and install nothing.
faults=(
  "a library missing|rm lib/libQt6Widgets.so.6"
  "a plugin's library missing|rm lib/libxcb-icccm.so.4"
  "the loader cannot be started|chmod a-x lib/ld-linux-x86-64.so.2"
)
# The system's own C library where it is older than the program's.
[ "$suite" = bookworm ] || faults+=("the archive's C library missing|rm lib/libc.so.6")
for fault in "${faults[@]}"; do
  what=${fault%%|*}
  rm -rf "$root/opt/broken"
  cp -a "$root/opt/$name" "$root/opt/broken"
  (cd "$root/opt/broken" && ${fault#*|}) || fail "could not make the fault: $what"
  rc=0
  in_bare_system /opt/broken/install.sh >"$work/fault.log" 2>&1 || rc=$?
  [ "$rc" -ne 0 ] || { cat "$work/fault.log" >&2; fail "install.sh succeeded with $what"; }
  grep -q "Залпомер не может работать в этой системе" "$work/fault.log" ||
    { cat "$work/fault.log" >&2; fail "install.sh with $what did not say why it failed"; }
  [ "$(home_now)" = "$home_before" ] || fail "install.sh with $what left in ~: $(diff <(echo "$home_before") <(home_now))"
  say "install.sh refused $what: $(tail -n1 "$work/fault.log")"
done
rm -rf "$root/opt/broken"

in_bare_system "/opt/$name/install.sh" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install.sh failed"; }
grep -q "Залпомер установлен" "$work/install.log" || { cat "$work/install.log" >&2; fail "install.sh said nothing of it"; }
# and for every user of the machine
in_bare_system "/opt/$name/install.sh" --system >"$work/install-system.log" 2>&1 ||
  { cat "$work/install-system.log" >&2; fail "install.sh --system failed"; }
entry=$root/usr/local/share/applications/$ZALPOMER_APP_ID.desktop
[ "$(grep '^Exec=' "$entry" 2>/dev/null)" = 'Exec="/opt/zalpomer/zalpomer"' ] ||
  fail "install.sh --system made no menu entry starting /opt/zalpomer/zalpomer"
# The installed copies run without the unpacked archive.
rm -rf "${root:?}/opt/$name"

in_bare_system /root/.local/bin/zalpomer >"$work/app.log" 2>&1 &
app=$!
main=$(wait_for_window "Залпомер") || { cat "$work/app.log" >&2; fail "no window from the bare system"; }
find_client_area "$main" "$shots/start.png" || { cat "$work/app.log" >&2; fail "the main window was not drawn"; }
fire_once "$shots/fired.png" || fail "no red marker after Load gun and Fire"
import -window "$main" "$shots/window.png"
bare_left=$left bare_top=$top
leave "$app" || { cat "$work/app.log" >&2; fail "Выход did not end the program"; }
app=""
say "window drawn, shot fired, Выход ended the program"

in_bare_system /root/.local/lib/zalpomer/uninstall.sh >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall.sh failed"; }
[ "$(home_now)" = "$home_before" ] ||
  fail "after install.sh, the program and uninstall.sh, ~ differs: $(diff <(echo "$home_before") <(home_now))"
say "install.sh and uninstall.sh leave ~ as they found it"

# The copy for every user, started by the pupil from the menu entry's link.
in_bare_system --as pupil /usr/local/bin/zalpomer >"$work/app-pupil.log" 2>&1 &
app=$!
main=$(wait_for_window "Залпомер") || { cat "$work/app-pupil.log" >&2; fail "no window for the pupil"; }
leave "$app" || { cat "$work/app-pupil.log" >&2; fail "Выход did not end the pupil's program"; }
app=""
in_bare_system /opt/zalpomer/uninstall.sh >"$work/uninstall-system.log" 2>&1 ||
  { cat "$work/uninstall-system.log" >&2; fail "/opt/zalpomer/uninstall.sh failed"; }
[ "$(machine_now)" = "$machine_before" ] ||
  fail "after install.sh --system and uninstall.sh, /opt and /usr/local differ: $(diff <(echo "$machine_before") <(machine_now))"
say "install.sh --system: the pupil's window; uninstall.sh leaves /opt and /usr/local as they were"
say "the pupil's program wrote: $(cd "$root/home/pupil" && find . -newer "$root/etc/passwd" | paste -s -d ' ')"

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
say "$red red text pixels, the same as the build's program draws"
say "1 passed, 0 failed"
