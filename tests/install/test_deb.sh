#!/usr/bin/env bash
# The Debian package that cpack wrote: lintian finds no error, the control
# fields and dependencies are right, and the unpacked tree passes the install check.
#   test_deb.sh PACKAGES_DIR
set -euo pipefail
packages=${1:?usage: test_deb.sh PACKAGES_DIR}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }

arch=$(dpkg --print-architecture)
deb=$packages/zalpomer_${ZALPOMER_VERSION}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb") in $packages"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zalpomer ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$ZALPOMER_VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
grep -q -E '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<<"$(field Maintainer)" || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | sed -n 2p)" != "" ] || fail "no long description"

# The run-time packages dpkg-shlibdeps cannot see, and the ones it must find.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//')
for p in fonts-liberation2 fonts-paratype fonts-urw-base35 qt6-qpa-plugins \
         libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6; do
  grep -q -x -F "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
done
grep -q -w qt6-wayland <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland: $(field Recommends)"

dpkg-deb -x "$deb" "$work/root"
bash "$here/check_install.sh" "$work/root/usr"
# Stripped for the package, and hardened: full RELRO, immediate binding, PIE,
# checked libc calls.
bin=$work/root/usr/bin/zalpomer
case $(file -b "$bin") in
  *", stripped"*) ;;
  *) fail "usr/bin/zalpomer is not stripped" ;;
esac
elf=$(readelf -l -d -h --dyn-syms -W "$bin")
grep -q GNU_RELRO <<<"$elf" || fail "no RELRO segment"
grep -q -E 'BIND_NOW|FLAGS.*NOW' <<<"$elf" || fail "not linked with -z now"
grep -q 'DYN (Position-Independent Executable' <<<"$elf" || fail "not a PIE"
grep -q '__[a-z_]*_chk@' <<<"$elf" || fail "no fortified libc calls (_FORTIFY_SOURCE)"

# lintian: no errors; warnings are shown.
lintian --allow-root --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || {
  cat "$work/lintian" >&2; fail "lintian reports errors"; }
if [ -s "$work/lintian" ]; then echo "deb test: lintian says:"; cat "$work/lintian"; fi
echo "deb test: $(basename "$deb") is complete, lintian finds no error"
