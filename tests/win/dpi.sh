#!/usr/bin/env bash
# Windows moved to screens of scale 1.25, 1.5, 2 and back to 1 against
# windows started at that scale (dpi_check.cpp), under Wine on a screen
# big enough for the main window at scale 2.
#   dpi.sh <dpi_check.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
export WIN_SCREEN=2400x1400
source "$here/wine_session.sh"
wine "$exe"
