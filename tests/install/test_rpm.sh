#!/usr/bin/env bash
# The RPM that cpack wrote: rpmlint finds no error, it asks for libraries by
# soname and for generic capabilities, never for a Debian package, owns no
# folder the distribution owns, and the unpacked tree passes the install check.
#   test_rpm.sh PACKAGES_DIR
set -euo pipefail
packages=${1:?usage: test_rpm.sh PACKAGES_DIR}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "rpm test: $*" >&2; exit 1; }

rpm=$packages/zalpomer-$ZALPOMER_VERSION-1.$(uname -m).rpm
[ -f "$rpm" ] || fail "no $(basename "$rpm") in $packages"

q() { rpm -qp --queryformat "$1" "$rpm" 2>/dev/null; }
[ "$(q '%{NAME} %{VERSION} %{RELEASE} %{ARCH}')" = "zalpomer $ZALPOMER_VERSION 1 $(uname -m)" ] ||
  fail "name, version, release, arch: $(q '%{NAME} %{VERSION} %{RELEASE} %{ARCH}')"
[ "$(q '%{LICENSE}')" = MIT ] || fail "License is '$(q '%{LICENSE}')'"
case $(q '%{URL}') in https://*) ;; *) fail "URL is '$(q '%{URL}')'" ;; esac
[ -n "$(q '%{CHANGELOGTEXT}')" ] || fail "no changelog"
[ -n "$(q '%{PACKAGER}')" ] || fail "no Packager"

# Requirements: sonames, font capabilities, rpmlib features and nothing else.
rpm -qpR "$rpm" 2>/dev/null | sed 's/ *$//' >"$work/requires"
echo "rpm test: requires:"; sed 's/^/  /' "$work/requires"
debian=$(grep -E '^(lib[a-z0-9]+[0-9]|fonts-|qt6-|libc6)' "$work/requires" | grep -v '\.so' || true)
[ -z "$debian" ] || fail "Debian package names among the requirements: $debian"
other=$(grep -v -E '^(lib[^ ]+\.so[^ ]*|ld-linux[^ ]+\.so[^ ]*|font\([a-z0-9]+\)|rtld\([A-Z_]+\)|rpmlib\([A-Za-z0-9]+\) <= [0-9.-]+)$' "$work/requires" || true)
[ -z "$other" ] || fail "requirements that are neither sonames nor capabilities: $other"
for r in 'libQt6Widgets.so.6()(64bit)' 'libQt6Gui.so.6()(64bit)' 'libQt6Core.so.6()(64bit)' \
         'libQt6XcbQpa.so.6()(64bit)' 'libjpeg.so.62()(64bit)' 'libc.so.6()(64bit)' \
         'font(liberationsans)' 'font(ptsansnarrow)' 'font(urwbookman)'; do
  grep -q -x -F "$r" "$work/requires" || fail "does not require $r"
done

# Files only: the folders above ours belong to the distribution's packages.
rpm -qpl "$rpm" 2>/dev/null >"$work/files"
owned=$(grep -v -E '^/usr/(bin/zalpomer|share/(applications|metainfo|icons/hicolor/[^/]+/apps|man/(ru/)?man1)/[^/]+|share/doc/zalpomer(/[^/]+)?)$' "$work/files" || true)
[ -z "$owned" ] || fail "the package owns shared folders or stray files: $owned"

mkdir "$work/root"
cp "$rpm" "$work/package.rpm"
rpm2archive "$work/package.rpm"   # writes package.rpm.tgz beside it
tar -xzf "$work/package.rpm.tgz" -C "$work/root"
bash "$here/check_install.sh" "$work/root/usr"
case $(file -b "$work/root/usr/bin/zalpomer") in
  *", stripped"*) ;;
  *) fail "usr/bin/zalpomer is not stripped" ;;
esac

rpmlint -c "$here/../../packaging/rpmlint.toml" "$rpm" >"$work/rpmlint" 2>&1 || true
cat "$work/rpmlint"
summary=$(grep -E '[0-9]+ errors?, [0-9]+ warnings?' "$work/rpmlint" | tail -n1)
[ -n "$summary" ] || fail "rpmlint gave no summary"
grep -q -E '(^|[^0-9])0 errors' <<<"$summary" || fail "rpmlint reports errors: $summary"
echo "rpm test: $(basename "$rpm") is complete; rpmlint: $summary"
