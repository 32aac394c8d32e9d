#!/usr/bin/env bash
# Builds the Debian package from a build folder into a temporary folder, checks
# its control fields and runs the install check on the unpacked tree.
#   test_deb.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: test_deb.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "deb test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
arch=$(dpkg --print-architecture)
deb=$work/zalpomer_${ZALPOMER_VERSION}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(cd "$work" && ls ./*.deb 2>/dev/null)"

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

dpkg-deb -x "$deb" "$work/root"
bash "$here/check_install.sh" "$work/root/usr"
# Stripped for the package; the build keeps its debug information.
case $(file -b "$work/root/usr/bin/zalpomer") in
  *", stripped"*) ;;
  *) fail "usr/bin/zalpomer is not stripped" ;;
esac
echo "deb test: $(basename "$deb") is complete"
