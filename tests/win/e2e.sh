#!/usr/bin/env bash
# The desktop program's end-to-end scenarios played on the Windows program
# under Wine, on its own X server with openbox, read by pixel probes and
# through MSAA (a11y_probe.exe, built beside the program).
#   e2e.sh <zalpomer.exe> <native core_table>
set -euo pipefail
exe=$(realpath "$1") core=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
/usr/bin/python3 -B "$here/e2e.py" "$exe" "$core" "$work" "$(dirname "$exe")/a11y_probe.exe"
