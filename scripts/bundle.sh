#!/usr/bin/env bash
# Makes the portable archive from an installed tree: the program with the Qt
# libraries and plugins it loads, every library they need down to the C
# library and its dynamic loader, the fonts the windows use with their
# licences, a launcher that starts the program through that loader, and
# install.sh / uninstall.sh for one user's ~/.local.
# cpack runs it (cmake/BundlePackage.cmake); by hand:
#   bundle.sh INSTALLED_PREFIX OUT/zalpomer-<version>-<arch>.tar.gz
set -euo pipefail
prefix=${1:?usage: bundle.sh INSTALLED_PREFIX ARCHIVE.tar.gz}
archive=${2:?usage: bundle.sh INSTALLED_PREFIX ARCHIVE.tar.gz}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
name=$(basename "$archive" .tar.gz)
fail() { echo "bundle: $*" >&2; exit 1; }

[ -x "$prefix/bin/zalpomer" ] || fail "no program at $prefix/bin/zalpomer"
desktop=$(find "$prefix/share/applications" -name '*.desktop' | head -n1)
[ -n "$desktop" ] || fail "no desktop entry under $prefix/share/applications"
app_id=$(basename "$desktop" .desktop)

qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[ -d "$qt_plugins" ] || qt_plugins=/usr/lib/$(gcc -print-multiarch)/qt6/plugins
[ -d "$qt_plugins/platforms" ] || fail "no Qt plugins at $qt_plugins"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/$name
mkdir -p "$root"/{bin,lib,plugins,fonts/licences,share}

install -m 755 "$prefix/bin/zalpomer" "$root/bin/zalpomer"
cp -R "$prefix/share/applications" "$prefix/share/icons" "$prefix/share/metainfo" "$root/share/"
cp "$source_dir/LICENSE" "$root/LICENSE"

# The X11 and Wayland platforms, the Wayland window decorations and shell,
# and compose-key input. Pictures are decoded by libjpeg-turbo directly and
# the icon is a PNG, which Qt reads itself: no image format plugins.
plugins=(
  platforms/libqxcb.so
  platforms/libqwayland-generic.so
  wayland-shell-integration/libxdg-shell.so
  wayland-decoration-client/libbradient.so
  platforminputcontexts/libcomposeplatforminputcontextplugin.so
)
for p in "${plugins[@]}"; do
  [ -f "$qt_plugins/$p" ] || fail "Qt plugin $p is not installed (qt6-qpa-plugins, qt6-wayland)"
  mkdir -p "$root/plugins/$(dirname "$p")"
  install -m 644 "$qt_plugins/$p" "$root/plugins/$p"
done

# Every library the program and the plugins load, by the name they ask for,
# glibc's too: the program is started through the archive's own dynamic
# loader (the launcher), so it runs on systems with an older C library than
# the one it was built against. The loader goes in under its soname, beside
# the libraries.
# shellcheck disable=SC2046
ldd "$root/bin/zalpomer" $(printf "$root/plugins/%s " "${plugins[@]}") |
  awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }
       $1 ~ /^\/.*\/ld-linux[^\/]*\.so/ { n = split($1, p, "/"); print p[n], $1 }' | sort -u >"$work/libs"
if grep -q 'not found' <(ldd "$root/bin/zalpomer" "$root"/plugins/*/*.so); then
  fail "unresolved libraries: $(ldd "$root/bin/zalpomer" "$root"/plugins/*/*.so | grep 'not found' | sort -u)"
fi
loader=$(awk '$1 ~ /^ld-linux/ { print $1; exit }' "$work/libs")
[ -n "$loader" ] || fail "ldd names no dynamic loader for bin/zalpomer"
while read -r soname path; do
  install -m 644 "$path" "$root/lib/$soname"
  echo "$path" >>"$work/sources"
done <"$work/libs"
chmod 755 "$root/lib/$loader"

# Xlib's locale tables: without them it cannot turn the window title into
# the text property that window managers and taskbars without EWMH read.
xlocale=/usr/share/X11/locale
[ -f "$xlocale/locale.dir" ] || fail "no X locale data at $xlocale (libx11-data)"
mkdir -p "$root/share/X11"
cp -R "$xlocale" "$root/share/X11/locale"
echo "$xlocale/locale.dir" >>"$work/sources"

# The faces the windows ask for, every style of each, OpenType where a face
# comes in more than one format.
for family in "Liberation Sans" "PT Sans Narrow" "URW Bookman"; do
  files=$(fc-list ":family=$family" file | sed 's/: *$//' | grep -E '\.(ttf|otf)$' | sort)
  [ -n "$files" ] || fail "font $family is not installed"
  while read -r f; do
    install -m 644 "$f" "$root/fonts/$(basename "$f")"
    echo "$f" >>"$work/sources"
  done <<<"$files"
done
cat >"$root/fonts/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- Only the faces in this folder, rendered as Debian renders them by default. -->
<fontconfig>
  <dir prefix="relative">.</dir>
  <cachedir prefix="xdg">zalpomer/fontconfig</cachedir>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
EOF

# The licence of every package a copied file comes from, as that package states it.
while read -r f; do
  pkg=$(dpkg -S "$f" 2>/dev/null | head -n1 | cut -d: -f1) || true
  [ -n "$pkg" ] || pkg=$(dpkg -S "$(readlink -f "$f")" 2>/dev/null | head -n1 | cut -d: -f1) || true
  [ -n "$pkg" ] || fail "no package owns $f, so its licence is unknown"
  echo "$pkg"
done <"$work/sources" | sort -u >"$work/packages"
mkdir -p "$root/licences"
while read -r pkg; do
  [ -f "/usr/share/doc/$pkg/copyright" ] || fail "no copyright file for $pkg"
  case $pkg in
    fonts-*) dest=$root/fonts/licences/$pkg.txt ;;
    *) dest=$root/licences/$pkg.txt ;;
  esac
  install -m 644 "/usr/share/doc/$pkg/copyright" "$dest"
done <"$work/packages"

# Qt looks for qt.conf beside the file the kernel started: the loader in
# lib/ when the launcher starts the program, bin/zalpomer when it is started
# directly on a system that has what it needs.
for dir in bin lib; do
  cat >"$root/$dir/qt.conf" <<'EOF'
[Paths]
Prefix = ..
Plugins = plugins
EOF
done

install -m 755 "$source_dir/packaging/bundle/zalpomer" "$root/zalpomer"
install -m 755 "$source_dir/packaging/bundle/install.sh" "$root/install.sh"
install -m 755 "$source_dir/packaging/bundle/uninstall.sh" "$root/uninstall.sh"
install -m 644 "$source_dir/packaging/bundle/README.txt" "$root/README.txt"

# The newest glibc symbol version anything in the archive asks for must be
# one the bundled C library has.
glibc_needed=$(find "$root/bin" "$root/lib" "$root/plugins" -type f -name '*.so*' -o -type f -name zalpomer |
  xargs objdump -T 2>/dev/null | grep -o 'GLIBC_[0-9.]*' | sort -u -V | tail -n1)
glibc_bundled=$(objdump -T "$root/lib/libc.so.6" | grep -o 'GLIBC_[0-9.]*' | sort -u -V | tail -n1)
[ "$(printf '%s\n' "$glibc_needed" "$glibc_bundled" | sort -V | tail -n1)" = "$glibc_bundled" ] ||
  fail "the archive asks for $glibc_needed, its C library has $glibc_bundled"

mkdir -p "$(dirname "$archive")"
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner \
  --mtime="@${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)}" \
  -czf "$archive" "$name"
echo "bundle: $archive ($(du -h "$archive" | cut -f1)), carries glibc ${glibc_bundled#GLIBC_} and its loader"
