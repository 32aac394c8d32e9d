#!/usr/bin/env bash
# The portable archive that cpack wrote: what it holds, that everything in it
# resolves to its own libraries, its C library included, that its launcher
# starts the program through its own loader with its own Qt, plugins and
# fonts, and that install.sh and uninstall.sh do their work in a user's
# ~/.local and nothing more.
#   test_bundle.sh PACKAGES_DIR
set -euo pipefail
packages=${1:?usage: test_bundle.sh PACKAGES_DIR}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "bundle test: FAIL: $*" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$here/xsession.sh"
open_scratch

name=zalpomer-$ZALPOMER_VERSION-$(uname -m)
archive=$packages/$name.tar.gz
id=$ZALPOMER_APP_ID
[ -f "$archive" ] || fail "no $name.tar.gz in $packages"
tops=$(tar -tzf "$archive" | cut -d/ -f1 | sort -u)
[ "$tops" = "$name" ] || fail "the archive does not hold exactly one folder $name: $tops"
tar -xzf "$archive" -C "$work"
b=$work/$name

# --- contents
for f in zalpomer install.sh uninstall.sh bin/zalpomer lib/ld-linux-x86-64.so.2; do
  [ -x "$b/$f" ] || fail "$f is missing or not executable"
done
for f in README.txt LICENSE bin/qt.conf lib/qt.conf fonts/fonts.conf share/X11/locale/locale.dir \
         plugins/platforms/libqxcb.so plugins/platforms/libqwayland-generic.so \
         plugins/wayland-shell-integration/libxdg-shell.so \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/64x64/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$b/$f" ] || fail "$f is missing"
done
[ ! -e "$b/plugins/imageformats" ] || fail "image format plugins are bundled; the program decodes JPEG itself"
for lib in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libQt6XcbQpa.so.6 libQt6WaylandClient.so.6 \
           libjpeg.so.62 libfontconfig.so.1 libfreetype.so.6 libxcb.so.1 libX11.so.6 libstdc++.so.6; do
  [ -f "$b/lib/$lib" ] || fail "lib/$lib is missing"
done
# The C library and its loader, one release of glibc.
for lib in libc.so.6 libm.so.6; do
  [ -f "$b/lib/$lib" ] || fail "lib/$lib is missing"
done
loader_release=$("$b/lib/ld-linux-x86-64.so.2" --version | head -n1 | grep -o 'GLIBC [^)]*')
libc_release=$("$b/lib/ld-linux-x86-64.so.2" "$b/lib/libc.so.6" | head -n1 | grep -o 'GLIBC [^)]*')
[ -n "$loader_release" ] && [ "$loader_release" = "$libc_release" ] ||
  fail "the loader is from '$loader_release', the C library from '$libc_release'"
for lic in libqt6core6 libqt6gui6 libjpeg62-turbo libc6; do
  [ -s "$b/licences/$lic.txt" ] || fail "no licence for $lic"
done

# The fonts: each face the windows use, with its licence.
families=$(fc-scan --format '%{family[0]}\n' "$b/fonts" | sort -u)
for family in "Liberation Sans" "PT Sans Narrow" "URW Bookman"; do
  grep -q -x -F "$family" <<<"$families" || fail "font $family is not in fonts/ (found: $families)"
done
for pkg in fonts-liberation2 fonts-paratype fonts-urw-base35; do
  [ -s "$b/fonts/licences/$pkg.txt" ] || fail "no licence for the fonts of $pkg"
done

# Everything resolves inside the archive, as its loader binds it.
outside=$(find "$b/bin" "$b/plugins" "$b/lib" -type f \( -name '*.so*' -o -name zalpomer \) ! -name 'ld-linux*' |
  while read -r f; do "$b/lib/ld-linux-x86-64.so.2" --library-path "$b/lib" --list "$f" 2>&1; done |
  awk -v b="$b/" '/not found/ { print; next }
    $2 == "=>" && $3 ~ /^\// && index($3, b) != 1 { print $1, $3 }
    $1 ~ /^\// && $2 ~ /^\(/ && index($1, b) != 1 { print $1 }' |
  sort -u)
[ -z "$outside" ] || fail "libraries found outside the archive: $outside"

# No file asks for a glibc symbol version its C library lacks.
needed=$(find "$b/bin" "$b/lib" "$b/plugins" -type f \( -name '*.so*' -o -name zalpomer \) -print0 |
  xargs -0 objdump -T 2>/dev/null | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -u -V | tail -n1)
has=$(objdump -T "$b/lib/libc.so.6" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -u -V | tail -n1)
[ "$(printf '%s\n%s\n' "$needed" "$has" | sort -V | tail -n1)" = "$has" ] || fail "needs glibc $needed, carries $has"
echo "bundle test: $(du -sh "$b" | cut -f1) unpacked, carries $loader_release, needs $needed"

# --- install.sh in a fresh home, beside a file of the user's; then the
# installed program, started as ~/.local/bin/zalpomer, draws its window with
# its own Qt, plugins and fonts; uninstall.sh takes everything away again.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
# No session bus: D-Bus would start one of its own and leave it running.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
unset XDG_DATA_HOME XDG_CACHE_HOME
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/.local/share/applications"
echo "[Desktop Entry]" >"$HOME/.local/share/applications/users-own.desktop"
(cd "$work" && "$b/install.sh" >"$work/install.log") || { cat "$work/install.log" >&2; fail "install.sh failed"; }
dest=$HOME/.local/lib/zalpomer
data=$HOME/.local/share
[ -x "$dest/zalpomer" ] || fail "install.sh put no launcher at ~/.local/lib/zalpomer"
[ "$(readlink -f "$HOME/.local/bin/zalpomer")" = "$dest/zalpomer" ] || fail "~/.local/bin/zalpomer does not lead to the launcher"
desktop=$data/applications/$id.desktop
[ -f "$desktop" ] || fail "no menu entry in ~/.local/share/applications"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "installed menu entry: $out"
# Education and Science are both meant (tests/install/check_install.sh).
out=$(grep -v -F 'contains more than one main category' <<<"$out" || true)
[ -z "$out" ] || fail "installed menu entry: $out"
[ "$(grep '^Exec=' "$desktop")" = "Exec=\"$dest/zalpomer\"" ] || fail "menu entry starts $(grep '^Exec=' "$desktop")"
for f in icons/hicolor/64x64/apps/$id.png icons/hicolor/scalable/apps/$id.svg metainfo/$id.metainfo.xml; do
  cmp -s "$b/share/$f" "$data/$f" || fail "install.sh did not install share/$f"
done
# Installing again updates in place.
(cd "$work" && "$b/install.sh" >/dev/null) || fail "install.sh over an installed copy failed"
# The archive may go now.
rm -rf "$b"

start_xvfb
QT_PLUGIN_PATH=/nonexistent "$HOME/.local/bin/zalpomer" >"$work/app.log" 2>&1 &
app=$!
main=$(wait_for_window "Залпомер") || { cat "$work/app.log" >&2; fail "no window from the installed launcher"; }
find_client_area "$main" "$work/start.png" || fail "the main window was not drawn"
fire_once "$work/fired.png" || fail "no red marker after Load gun and Fire"
maps=$(cat "/proc/$app/maps")
for mapped in "$dest/lib/ld-linux-x86-64.so.2" "$dest/lib/libc.so.6" "$dest/lib/libQt6Core.so.6" \
              "$dest/plugins/platforms/libqxcb.so" "$dest/fonts/"; do
  grep -q -F "$mapped" <<<"$maps" || fail "the program did not load $mapped"
done
system=$(grep -o -E '/usr/(lib|share)/[^ ]*(Qt6|qt6|fonts)[^ ]*' <<<"$maps" | sort -u || true)
[ -z "$system" ] || fail "the program loaded the system's files: $system"
# The desktop entry finds its windows by their class, which Qt takes from
# the program's name, not from the loader the kernel started.
class=$(xprop -id "$main" WM_CLASS | sed 's/^[^=]*= //')
[ "$class" = '"zalpomer", "zalpomer"' ] || fail "the window's class is $class, the desktop entry expects zalpomer"
leave "$app" || fail "Выход did not end the program"
app=""
echo "bundle test: the installed launcher runs the program on its own Qt, plugins and fonts"

"$dest/uninstall.sh" >"$work/uninstall.log" || fail "uninstall.sh failed"
# The desktop's caches in those folders are the user's, rebuilt, not removed.
left=$(cd "$HOME" && find . -type f -o -type l | grep -v -E '/(mimeinfo|icon-theme)\.cache$' | sort)
[ "$left" = "./.local/share/applications/users-own.desktop" ] || fail "after uninstall.sh, left in ~: $left"
# The folders it made go too; the user's stays.
folders=$(cd "$HOME" && find . -type d | sort | paste -s -d ' ')
[ "$folders" = ". ./.local ./.local/share ./.local/share/applications" ] || fail "after uninstall.sh, folders in ~: $folders"
echo "bundle test: install.sh and uninstall.sh leave ~ as they found it"
echo "bundle test: 1 passed, 0 failed"
