#!/usr/bin/env bash
# Installs a build into a fresh temporary prefix, as `cmake --install` does for
# a user, and checks everything that lands there.
#   test_install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: test_install.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
bash "$here/check_install.sh" "$prefix"

# Nothing may land outside the places the checks cover.
unexpected=$(cd "$prefix" && find . -type f | sort | grep -v -x -E \
  './bin/zalpomer|./share/applications/[^/]+\.desktop|./share/metainfo/[^/]+\.metainfo\.xml|./share/icons/hicolor/((16x16|24x24|32x32|48x48|64x64|128x128|256x256)/apps/[^/]+\.png|scalable/apps/[^/]+\.svg)|./share/doc/zalpomer/(copyright|changelog\.gz)|./share/man/(ru/)?man1/zalpomer\.1\.gz' || true)
if [ -n "$unexpected" ]; then
  echo "install test: unexpected files installed:" >&2
  echo "$unexpected" >&2
  exit 1
fi
