#!/usr/bin/env bash
# The install check must reject a tree with one item missing or broken, and
# say which: each case installs afresh, damages one thing and expects the
# check to fail with the matching message.
#   test_install_faults.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: test_install_faults.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/clean" >/dev/null
bash "$here/check_install.sh" "$work/clean" >/dev/null || { echo "faults: the clean tree does not pass" >&2; exit 1; }

bin=bin/zalpomer
desktop=share/applications/$ZALPOMER_DESKTOP_ID.desktop
meta=share/metainfo/$ZALPOMER_APP_ID.metainfo.xml
icon=share/icons/hicolor/64x64/apps/zalpomer.png

passed=0
failed=0
# expect_rejected NAME EXPECTED-MESSAGE COMMAND... (COMMAND runs inside the copy)
expect_rejected() {
  local name=$1 expected=$2
  shift 2
  local tree=$work/case
  rm -rf "$tree"
  cp -a "$work/clean" "$tree"
  (cd "$tree" && "$@")
  local out rc=0
  out=$(bash "$here/check_install.sh" "$tree" 2>&1) || rc=$?
  if [ $rc -eq 0 ]; then
    echo "FAIL $name: the check passed"; failed=$((failed + 1))
  elif ! grep -q -F -- "$expected" <<<"$out"; then
    echo "FAIL $name: rejected, but not for '$expected':"; echo "$out"; failed=$((failed + 1))
  else
    echo "ok   $name"; passed=$((passed + 1))
  fi
}
set_key() { sed -i "s|^$1=.*|$1=$2|" "$3"; }

expect_rejected "program missing"          "no program at bin/zalpomer"        rm "$bin"
expect_rejected "program not executable"   "is not executable"                 chmod a-x "$bin"
expect_rejected "program not ELF"          "is not an ELF executable"          sh -c "printf '#!/bin/sh\n' > $bin"
expect_rejected "desktop entry missing"    "no desktop entry"                  rm "$desktop"
expect_rejected "desktop entry invalid"    "desktop-file-validate"             sed -i '/^Type=/d' "$desktop"
expect_rejected "desktop entry warning"    "is deprecated"                     sed -i 's/^Type=Application/&\nEncoding=UTF-8/' "$desktop"
expect_rejected "unknown category"         "unregistered value"                sed -i 's/^Categories=.*/&Ballistics;/' "$desktop"
expect_rejected "Icon with extension"      "icon name with an extension"       set_key Icon zalpomer.png "$desktop"
expect_rejected "Exec names another"       "Exec starts 'zalpomer2'"           set_key Exec zalpomer2 "$desktop"
expect_rejected "Icon names another"       "no icon at"                        set_key Icon zalpomer-x "$desktop"
expect_rejected "Icon is a path"           "not a theme icon name"             set_key Icon /usr/share/pixmaps/zalpomer.png "$desktop"
expect_rejected "Russian name missing"     "no Name[ru]"                       sed -i '/^Name\[ru\]=/d' "$desktop"
expect_rejected "Physics category missing" "category Physics missing"          set_key Categories "Education;Science;" "$desktop"
expect_rejected "runs in a terminal"       "Terminal is 'true'"                set_key Terminal true "$desktop"
expect_rejected "icon missing"             "no icon at"                        rm "$icon"
expect_rejected "icon 48x48"               "not a 64x64 PNG"                   convert "$icon" -resize 48x48 "$icon"
expect_rejected "icon is a JPEG"           "not a 64x64 PNG"                   sh -c "convert $icon jpg:- > $icon.tmp && mv $icon.tmp $icon"
expect_rejected "icon truncated"           "not a 64x64 PNG"                   sh -c "head -c 300 $icon > $icon.tmp && mv $icon.tmp $icon"
expect_rejected "metadata missing"         "no metadata at"                    rm "$meta"
expect_rejected "metadata invalid"         "appstreamcli validate failed"      sed -i '/<summary>/d' "$meta"
expect_rejected "metadata id differs"      "does not match its file name"      sed -i 's|<id>[^<]*</id>|<id>io.github.zalpomer.Other</id>|' "$meta"
expect_rejected "launchable differs"       "launchable"                        sed -i 's|zalpomer.desktop</launchable>|other.desktop</launchable>|' "$meta"
expect_rejected "provides another binary"  "provided binary"                   sed -i 's|<binary>zalpomer</binary>|<binary>zalpomer2</binary>|' "$meta"
expect_rejected "no Russian summary"       "no Russian summary"                sed -i '/<summary xml:lang="ru">/d' "$meta"
expect_rejected "no content rating"        "no content rating"                 sed -i '/<content_rating/,/<\/content_rating>/d' "$meta"
expect_rejected "release is not 2.0"       "newest release is '1.9'"           sed -i "s|<release version=\"$ZALPOMER_VERSION\"|<release version=\"1.9\"|" "$meta"
expect_rejected "copyright missing"        "no share/doc/zalpomer/copyright"   rm share/doc/zalpomer/copyright

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
