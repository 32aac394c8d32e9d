#!/usr/bin/env bash
# Prints the path of a tarball holding a minimal Debian 12, or 11 when asked
# (debootstrap --variant=minbase: no Qt, no X libraries, no fonts), making it
# first if it is not cached yet. It comes from the mirror this system's apt
# uses and is kept outside the clone, so only the first run downloads it.
#   bare_debian.sh [bookworm|bullseye]       (needs root; bookworm by default)
# ZALPOMER_CACHE_DIR overrides the cache folder (default /var/cache/zalpomer).
set -euo pipefail
suite=${1:-bookworm}
fail() { echo "bare-debian: $*" >&2; exit 1; }
case $suite in
  bookworm) release=12 ;;
  bullseye) release=11 ;;
  *) fail "unknown suite $suite (bookworm or bullseye)" ;;
esac
cache=${ZALPOMER_CACHE_DIR:-/var/cache/zalpomer}
tarball=$cache/debian$release-minbase-$(dpkg --print-architecture).tar.gz

[ "$(id -u)" -eq 0 ] || fail "debootstrap needs root"
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9   # one maker at a time; the others wait and reuse its tarball
if [ -s "$tarball" ]; then
  echo "$tarball"
  exit 0
fi

# The first archive apt is configured with that serves $suite: one-line
# sources.list entries and deb822 .sources files alike. A system that lists
# only its own release gets the older one from the same Debian archive.
apt_mirror() {  # suite
  local suite=$1
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v suite="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                             if ($(i + 1) == suite) print $i }'
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" }
        { uris = ""; ok = 0; types = 0
          for (n = 1; n <= NF; n++) {
            if ($n ~ /^URIs:/) { uris = $n; sub(/^URIs:[ \t]*/, "", uris) }
            if ($n ~ /^Types:/ && $n ~ /[ \t]deb([ \t]|$)/) types = 1
            if ($n ~ /^Suites:/) { s = " " $n " "; if (s ~ (" " suite " ")) ok = 1 }
          }
          if (ok && types) { split(uris, u, /[ \t]+/); print u[1] } }' "$f"
    done
  } | head -n1
}
mirror=$(apt_mirror "$suite")
[ -n "$mirror" ] || mirror=$(apt_mirror "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")")
[ -n "$mirror" ] || fail "no apt source for $suite in /etc/apt/sources.list*"

work=$(mktemp -d "$cache/make.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "bare-debian: debootstrap --variant=minbase $suite from $mirror (once)" >&2
debootstrap --variant=minbase "$suite" "$work/root" "$mirror" >"$work/log" 2>&1 ||
  { tail -n 20 "$work/log" >&2; fail "debootstrap failed"; }
# Downloaded packages are not part of the system.
rm -rf "$work/root/var/cache/apt/archives/"*.deb
tar -C "$work/root" --numeric-owner -czf "$work/tree.tar.gz" .
mv "$work/tree.tar.gz" "$tarball"
echo "$tarball"
