#!/usr/bin/env bash
# The drill as MinGW builds it computes exactly what the native build does:
# the same field conversions and shot solutions for a large random table.
# One known exception: MinGW's sinl and cosl reduce their argument with the
# x87 unit's 66-bit pi, glibc's exactly, so for elevations of millions of
# degrees (tens of thousands of turns) the last bit of a sine may differ and
# with it one metre of a marker. Such lines are counted and shown, and fail
# the test only when the elevation is below a million degrees.
#   core_table.sh <native core_table> <core_table.exe>
set -euo pipefail
native=$1 exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX="${ZALPOMER_WINE_PREFIX:-$HOME/.cache/zalpomer/wine-$(wine64 --version 2>/dev/null || wine --version)}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine makes a missing prefix itself, but not the folders above it (this may
# be the first test under Wine on a new machine).
mkdir -p "$(dirname "$WINEPREFIX")"
unset DISPLAY
for seed in 19 2026; do
  "$native" 200000 "$seed" >"$work/native"
  wine "$exe" 200000 "$seed" | tr -d '\r' >"$work/mingw"
  lines=$(wc -l <"$work/native")
  [ "$lines" -eq 400000 ] || { echo "native table has $lines lines"; exit 1; }
  [ "$(wc -l <"$work/mingw")" -eq "$lines" ] || { echo "seed $seed: the MinGW table is cut short"; exit 1; }
  paste -d '|' "$work/native" "$work/mingw" | awk -F'|' -v seed="$seed" '
    $1 != $2 {
      split($1, n, " ")
      a = n[4] < 0 ? -n[4] : n[4]
      if (n[1] != "S" || a < 1000000) { bad++; print "seed " seed ", differs: " $1 " | " $2 }
      else wild++
    }
    END {
      print "seed " seed ": " NR " lines, " wild + 0 " differ at elevations of a million degrees or more"
      exit bad > 0
    }'
done
