#!/bin/sh
# Removes what install.sh put under ~/.local, and nothing else.
set -eu
app_id=io.github.zalpomer.zalpomer
data=${XDG_DATA_HOME:-$HOME/.local/share}
dest=$HOME/.local/lib/zalpomer
bin=$HOME/.local/bin

# The link only if it is ours.
if [ -L "$bin/zalpomer" ] && [ "$(readlink "$bin/zalpomer")" = "$dest/zalpomer" ]; then
  rm -f "$bin/zalpomer"
fi
rm -f "$data/applications/$app_id.desktop" \
  "$data/icons/hicolor/64x64/apps/$app_id.png" \
  "$data/icons/hicolor/scalable/apps/$app_id.svg" \
  "$data/metainfo/$app_id.metainfo.xml"
# and the font cache the program made for its own faces
rm -rf "$dest" "$dest.new" "${XDG_CACHE_HOME:-$HOME/.cache}/zalpomer"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$data/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data/icons/hicolor" || true
echo "Залпомер удалён."
