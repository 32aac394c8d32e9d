#!/usr/bin/env bash
# Fields of 100 000 characters in the main window under Wine (long_field.cpp).
#   long_field.sh <long_field.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
wine "$exe"
