#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zalpomer needs.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libjpeg62-turbo-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev hyperfine time
  # profiling where start-up time goes (callgrind, perf)
  valgrind linux-perf
  # fonts the windows use (Cyrillic stand-ins for the classic Windows faces)
  fonts-liberation2 fonts-paratype fonts-urw-base35 fontconfig
  # end-to-end test: a real X server, real input events, screenshots
  xvfb xauth xdotool imagemagick x11-utils
  # picture tools (JPEG checks) and packaging checks
  libjpeg-turbo-progs desktop-file-utils appstream dpkg-dev file libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
