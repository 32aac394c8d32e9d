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

# Stripped: the checks read no debug information, and every case copies the tree.
cmake --install "$build" --prefix "$work/clean" --strip >/dev/null
bash "$here/check_install.sh" "$work/clean" >/dev/null || { echo "faults: the clean tree does not pass" >&2; exit 1; }

bin=bin/zalpomer
id=$ZALPOMER_APP_ID
desktop=share/applications/$id.desktop
meta=share/metainfo/$id.metainfo.xml
icon=share/icons/hicolor/64x64/apps/$id.png
svg=share/icons/hicolor/scalable/apps/$id.svg
changelog=share/doc/zalpomer/changelog.gz
man=share/man/man1/zalpomer.1.gz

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
expect_rejected "Icon with extension"      "icon name with an extension"       set_key Icon "$id.png" "$desktop"
expect_rejected "Exec names another"       "Exec starts 'zalpomer2'"           set_key Exec zalpomer2 "$desktop"
expect_rejected "Icon names another"       "no icon at"                        set_key Icon "$id-x" "$desktop"
expect_rejected "Icon by the binary name"  "is not named after"                set_key Icon zalpomer "$desktop"
expect_rejected "Icon is a path"           "not a theme icon name"             set_key Icon /usr/share/pixmaps/zalpomer.png "$desktop"
expect_rejected "Russian name missing"     "no Name[ru]"                       sed -i '/^Name\[ru\]=/d' "$desktop"
expect_rejected "Physics category missing" "category Physics missing"          set_key Categories "Education;Science;" "$desktop"
expect_rejected "Science category missing" "category Science missing"          set_key Categories "Education;Physics;" "$desktop"
expect_rejected "another main category"    "main category Game besides"        set_key Categories "Education;Science;Physics;Game;" "$desktop"
expect_rejected "runs in a terminal"       "Terminal is 'true'"                set_key Terminal true "$desktop"
expect_rejected "icon missing"             "no icon at"                        rm "$icon"
expect_rejected "icon 48x48"               "not a 64x64 PNG"                   convert "$icon" -resize 48x48 "$icon"
expect_rejected "icon is a JPEG"           "not a 64x64 PNG"                   sh -c "convert $icon jpg:- > $icon.tmp && mv $icon.tmp $icon"
expect_rejected "icon truncated"           "not a 64x64 PNG"                   sh -c "head -c 300 $icon > $icon.tmp && mv $icon.tmp $icon"
expect_rejected "16 px icon is the 64 one" "not a 16x16 PNG"                   cp "$icon" share/icons/hicolor/16x16/apps/$id.png
expect_rejected "256 px icon missing"      "no icon at share/icons/hicolor/256x256" rm share/icons/hicolor/256x256/apps/$id.png
expect_rejected "scalable icon missing"    "no scalable icon"                  rm "$svg"
expect_rejected "scalable icon not SVG"    "not an SVG document"               cp "$icon" "$svg"
expect_rejected "scalable icon not square" "is not square"                     sed -i 's/viewBox="0 0 64 64"/viewBox="0 0 64 48"/' "$svg"
expect_rejected "metadata missing"         "no metadata at"                    rm "$meta"
expect_rejected "metadata invalid"         "appstreamcli validate failed"      sed -i '/<summary>/d' "$meta"
expect_rejected "metadata id differs"      "does not match its file name"      sed -i 's|<id>[^<]*</id>|<id>io.github.zalpomer.other</id>|' "$meta"
expect_rejected "launchable differs"       "launchable"                        sed -i 's|zalpomer.desktop</launchable>|other.desktop</launchable>|' "$meta"
expect_rejected "pedantic hint left"       "validate --pedantic"               sed -i 's|<id>[^<]*</id>|<id>io.github.zalpomer.Zalpomer</id>|' "$meta"
expect_rejected "provides another binary"  "provided binary"                   sed -i 's|<binary>zalpomer</binary>|<binary>zalpomer2</binary>|' "$meta"
expect_rejected "no Russian summary"       "no Russian summary"                sed -i '/<summary xml:lang="ru">/d' "$meta"
expect_rejected "no content rating"        "no content rating"                 sed -i '/<content_rating/d' "$meta"
expect_rejected "content rating not none"  "is not all none"                   sed -i 's|<content_rating type="oars-1.1"/>|<content_rating type="oars-1.1"><content_attribute id="violence-cartoon">mild</content_attribute></content_rating>|' "$meta"
expect_rejected "no minimum display size"  "no minimum display size"           sed -i '/<display_length/d' "$meta"
expect_rejected "screenshot without size"  "has no size"                       sed -i '0,/ width="[0-9]*"/s///' "$meta"
expect_rejected "screenshot size wrong"    "docs/screenshot.png is 1013x515"   sed -i '0,/ width="1013"/s// width="1000"/' "$meta"
expect_rejected "screenshot over http"     "is not https"                      sed -i '0,/>https:\/\/raw/s//>http:\/\/raw/' "$meta"
expect_rejected "one screenshot"           "1 screenshot(s)"                   sed -i '/<screenshot>/,/<\/screenshot>/d' "$meta"
expect_rejected "release is not 2.0"       "newest release is '1.9'"           sed -i "s|<release version=\"$ZALPOMER_VERSION\"|<release version=\"1.9\"|" "$meta"
expect_rejected "copyright missing"        "no share/doc/zalpomer/copyright"   rm share/doc/zalpomer/copyright
expect_rejected "changelog missing"        "no share/doc/zalpomer/changelog.gz" rm "$changelog"
expect_rejected "changelog behind"         "newest entry is '1.9'"             sh -c "gzip -dc $changelog | sed '1s/(2.0)/(1.9)/' | gzip -9n > $changelog.tmp && mv $changelog.tmp $changelog"
expect_rejected "manual page missing"      "no manual page $man"         rm "$man"
expect_rejected "manual page warns"        "manual page $man"            sh -c "gzip -dc $man | sed '2i .BOGUS' | gzip -9n > $man.tmp && mv $man.tmp $man"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
