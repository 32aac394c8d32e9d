#!/usr/bin/env bash
# Installs the Debian packages of the named groups (scripts/packages/<group>.txt;
# all groups but bench when none is named). Packages already present are left
# alone, and apt is not run at all when nothing is missing.
#   setup.sh [group ...]
set -euo pipefail
lists=$(dirname "$0")/packages

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then
  for f in "$lists"/*.txt; do
    g=$(basename "$f" .txt)
    [ "$g" = bench ] || groups+=("$g")
  done
fi

packages=()
for g in "${groups[@]}"; do
  [ -f "$lists/$g.txt" ] || { echo "setup: no package group '$g'" >&2; exit 2; }
  # shellcheck disable=SC2207
  packages+=($(sed -e 's/#.*//' "$lists/$g.txt"))
done

# A virtual package counts as present when an installed package provides it
# (a Node.js build that brings its own npm, for one).
provided=$(dpkg-query -W -f='${Status} ${Provides}\n' 2>/dev/null | grep '^install ok installed' || true)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  grep -qE "[ ,]$p([ ,(]|\$)" <<<"$provided" && continue
  missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present (${groups[*]})"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
