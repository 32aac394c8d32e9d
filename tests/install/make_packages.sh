#!/usr/bin/env bash
# One `cpack` in a clean folder, as a user runs it in the build folder: it
# must write the Debian package, the RPM and the portable archive, and
# nothing else that looks like a package.
#   make_packages.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?usage: make_packages.sh BUILD_DIR OUT_DIR}
out=${2:?usage: make_packages.sh BUILD_DIR OUT_DIR}
version=${ZALPOMER_VERSION:?}
fail() { echo "packages: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
start=$(date +%s)
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
expected=("zalpomer_${version}_$(dpkg --print-architecture).deb"
          "zalpomer-$version-1.$(uname -m).rpm"
          "zalpomer-$version-$(uname -m).tar.gz")
# (The archive's generator also leaves its metadata, zalpomer-<version>-<arch>.json.)
made=$(cd "$out" && find . -maxdepth 1 -type f \( -name '*.deb' -o -name '*.rpm' -o -name '*.tar.gz' -o -name '*.zip' \) -printf '%f\n' | sort)
[ "$made" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "cpack made: $made; expected: ${expected[*]}"
for f in "${expected[@]}"; do echo "packages: $f $(stat -c %s "$out/$f") bytes"; done
echo "packages: cpack took $(($(date +%s) - start)) s"
