#!/bin/sh
# Installs Залпомер for the current user, without root: the program goes to
# ~/.local/lib/zalpomer, a link to it to ~/.local/bin, the menu entry, icons
# and AppStream metadata to ~/.local/share. Run again to update.
# ~/.local/lib/zalpomer/uninstall.sh takes it all away again.
#   install.sh            for the current user
#   install.sh --system   for every user of the machine (root): /opt/zalpomer,
#                         /usr/local/bin and /usr/local/share;
#                         /opt/zalpomer/uninstall.sh removes it
set -eu
here=$(dirname "$(readlink -f "$0")")
app_id=io.github.zalpomer.zalpomer
case ${1:-} in
  "")
    data=${XDG_DATA_HOME:-$HOME/.local/share}
    dest=$HOME/.local/lib/zalpomer
    bin=$HOME/.local/bin
    top=$HOME/.local
    cache=${XDG_CACHE_HOME:-$HOME/.cache} ;;
  --system)
    [ "$(id -u)" -eq 0 ] || { echo "install.sh: для установки на весь компьютер нужны права root (sudo $0 --system)" >&2; exit 1; }
    data=/usr/local/share
    dest=/opt/zalpomer
    bin=/usr/local/bin
    top=/usr/local
    cache= ;;
  *) echo "install.sh: неизвестный параметр $1 (можно: --system)" >&2; exit 1 ;;
esac

[ -x "$here/bin/zalpomer" ] || { echo "install.sh: run it from the unpacked archive" >&2; exit 1; }
case $dest in "$here" | "$here"/*) echo "install.sh: already installed here" >&2; exit 1 ;; esac

# Whether the program can run here, before anything is copied: the archive's
# loader binds the program and each plugin to the archive's libraries (every
# library found, every symbol and symbol version resolved), as it would start
# them. Where it cannot (another processor, a folder mounted noexec, a file
# damaged) nothing is installed.
cannot_run() {
  echo "install.sh: Залпомер не может работать в этой системе, ничего не установлено." >&2
  echo "install.sh: Нужен Linux для x86-64; архив должен быть распакован целиком в папку, из которой можно запускать программы (не noexec)." >&2
  echo "install.sh: $1" >&2
  exit 1
}
loader=$here/lib/ld-linux-x86-64.so.2
[ -f "$loader" ] || cannot_run "в архиве нет загрузчика lib/ld-linux-x86-64.so.2"
for f in "$here/bin/zalpomer" "$here"/plugins/*/*.so; do
  out=$(LD_BIND_NOW=1 LD_WARN=1 "$loader" --library-path "$here/lib" --list "$f" 2>&1) ||
    cannot_run "проверка ${f#"$here"/}: ${out:-загрузчик не запустился}"
  case $out in
    *"not found"* | *"undefined symbol"*)
      cannot_run "проверка ${f#"$here"/}: $(printf '%s\n' "$out" | grep -E 'not found|undefined symbol' | head -n 3)" ;;
  esac
done

# The folders this installation makes, so that uninstall.sh takes away those
# and no others; kept over updates. A user's cache folder is made by the
# program for its font cache.
made=
# The icon sizes the archive carries, each drawn for its size.
sizes=$(cd "$here/share/icons/hicolor" && ls -d [0-9]*x[0-9]* 2>/dev/null || true)
icon_folders=
for size in $sizes scalable; do
  icon_folders="$icon_folders$data/icons/hicolor/$size
$data/icons/hicolor/$size/apps
"
done
old_ifs=$IFS
IFS='
'
for dir in ${cache:+"$cache"} "$top" "$(dirname "$dest")" "$bin" "$top/share" "$data" "$data/applications" \
  "$data/metainfo" "$data/icons" "$data/icons/hicolor" $icon_folders; do
  [ -d "$dir" ] || made="$made$dir
"
done
IFS=$old_ifs
[ -f "$dest/.folders" ] && made="$(cat "$dest/.folders")
$made"

mkdir -p "$(dirname "$dest")" "$bin" "$data/applications" "$data/metainfo" "$data/icons/hicolor/scalable/apps"
for size in $sizes; do mkdir -p "$data/icons/hicolor/$size/apps"; done
# A whole new copy first, then swapped in, so that a failed copy leaves the
# old one working.
rm -rf "$dest.new"
cp -R "$here" "$dest.new"
rm -rf "$dest"
mv "$dest.new" "$dest"
ln -sfn "$dest/zalpomer" "$bin/zalpomer"
printf '%s\n' "$made" | grep -v '^$' | sort -u >"$dest/.folders"

# The menu entry starts the launcher by its full path: ~/.local/bin is not on
# every desktop session's PATH.
# Inside the quotes \ " ` $ take a backslash, and the file doubles every backslash.
EXEC_PATH=$(printf '%s' "$dest/zalpomer" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g') \
  awk '/^Exec=/ { print "Exec=\"" ENVIRON["EXEC_PATH"] "\""; next } { print }' \
  "$dest/share/applications/$app_id.desktop" >"$data/applications/$app_id.desktop"
for size in $sizes; do cp "$dest/share/icons/hicolor/$size/apps/$app_id.png" "$data/icons/hicolor/$size/apps/"; done
cp "$dest/share/icons/hicolor/scalable/apps/$app_id.svg" "$data/icons/hicolor/scalable/apps/"
cp "$dest/share/metainfo/$app_id.metainfo.xml" "$data/metainfo/"

# Tell the desktop, where it has the tools.
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$data/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data/icons/hicolor" || true

echo "Залпомер установлен: $dest"
echo "Запуск: пункт «Залпомер» в меню (раздел «Образование») или команда $bin/zalpomer"
echo "Удаление: $dest/uninstall.sh"
