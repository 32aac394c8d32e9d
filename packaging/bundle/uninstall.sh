#!/bin/sh
# Removes what install.sh put under ~/.local, or for the whole machine under
# /opt/zalpomer and /usr/local (where this copy is /opt/zalpomer), the
# folders it made there when nothing else is in them, and nothing else.
set -eu
app_id=io.github.zalpomer.zalpomer
if [ "$(dirname "$(readlink -f "$0")")" = /opt/zalpomer ]; then
  [ "$(id -u)" -eq 0 ] || { echo "uninstall.sh: для удаления с компьютера нужны права root (sudo $0)" >&2; exit 1; }
  data=/usr/local/share
  dest=/opt/zalpomer
  bin=/usr/local/bin
  root1=/usr/local/ root2=/opt/zalpomer
  cache=
else
  data=${XDG_DATA_HOME:-$HOME/.local/share}
  dest=$HOME/.local/lib/zalpomer
  bin=$HOME/.local/bin
  root1=$HOME/ root2=$HOME/
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/zalpomer
fi

# The link only if it is ours.
if [ -L "$bin/zalpomer" ] && [ "$(readlink "$bin/zalpomer")" = "$dest/zalpomer" ]; then
  rm -f "$bin/zalpomer"
fi
# Every size the archive carried (the copy in $dest still lists them).
for icon in "$dest"/share/icons/hicolor/*/apps/"$app_id".png; do
  if [ -e "$icon" ]; then rm -f "$data/icons/hicolor/${icon#"$dest/share/icons/hicolor/"}"; fi
done
rm -f "$data/applications/$app_id.desktop" \
  "$data/icons/hicolor/scalable/apps/$app_id.svg" \
  "$data/metainfo/$app_id.metainfo.xml"
made=
[ -f "$dest/.folders" ] && made=$(cat "$dest/.folders")
# and the font cache the program made for its own faces
rm -rf "$dest" "$dest.new" ${cache:+"$cache"}

# The folders install.sh made, deepest first, if all that is left in one is
# the desktop's cache of what it held (which would list nothing now).
printf '%s\n' "$made" | sort -r | while IFS= read -r dir; do
  case $dir in "$root1"* | "$root2"*) ;; *) continue ;; esac
  [ -d "$dir" ] && [ ! -L "$dir" ] || continue
  for c in mimeinfo.cache icon-theme.cache; do
    if [ -f "$dir/$c" ] && [ "$(ls -A "$dir")" = "$c" ]; then rm -f "$dir/$c"; fi
  done
  rmdir "$dir" 2>/dev/null || true
done

if [ -d "$data/applications" ] && command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$data/applications" || true
fi
if [ -d "$data/icons/hicolor" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
  gtk-update-icon-cache -q -t "$data/icons/hicolor" || true
fi
echo "Залпомер удалён."
