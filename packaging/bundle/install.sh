#!/bin/sh
# Installs Залпомер for the current user, without root: the program goes to
# ~/.local/lib/zalpomer, a link to it to ~/.local/bin, the menu entry, icons
# and AppStream metadata to ~/.local/share. Run again to update.
# ~/.local/lib/zalpomer/uninstall.sh takes it all away again.
set -eu
here=$(dirname "$(readlink -f "$0")")
app_id=io.github.zalpomer.zalpomer
data=${XDG_DATA_HOME:-$HOME/.local/share}
dest=$HOME/.local/lib/zalpomer
bin=$HOME/.local/bin

[ -x "$here/bin/zalpomer" ] || { echo "install.sh: run it from the unpacked archive" >&2; exit 1; }
case $dest in "$here" | "$here"/*) echo "install.sh: already installed here" >&2; exit 1 ;; esac

mkdir -p "$HOME/.local/lib" "$bin" "$data/applications" "$data/metainfo" \
  "$data/icons/hicolor/64x64/apps" "$data/icons/hicolor/scalable/apps"
# A whole new copy first, then swapped in, so that a failed copy leaves the
# old one working.
rm -rf "$dest.new"
cp -R "$here" "$dest.new"
rm -rf "$dest"
mv "$dest.new" "$dest"
ln -sfn "$dest/zalpomer" "$bin/zalpomer"

# The menu entry starts the launcher by its full path: ~/.local/bin is not on
# every desktop session's PATH.
# Inside the quotes \ " ` $ take a backslash, and the file doubles every backslash.
EXEC_PATH=$(printf '%s' "$dest/zalpomer" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g') \
  awk '/^Exec=/ { print "Exec=\"" ENVIRON["EXEC_PATH"] "\""; next } { print }' \
  "$dest/share/applications/$app_id.desktop" >"$data/applications/$app_id.desktop"
cp "$dest/share/icons/hicolor/64x64/apps/$app_id.png" "$data/icons/hicolor/64x64/apps/"
cp "$dest/share/icons/hicolor/scalable/apps/$app_id.svg" "$data/icons/hicolor/scalable/apps/"
cp "$dest/share/metainfo/$app_id.metainfo.xml" "$data/metainfo/"

# Tell the desktop, where it has the tools.
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$data/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data/icons/hicolor" || true

echo "Залпомер установлен: $dest"
echo "Запуск: пункт «Залпомер» в меню (раздел «Образование») или команда $bin/zalpomer"
echo "Удаление: $dest/uninstall.sh"
