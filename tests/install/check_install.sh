#!/usr/bin/env bash
# Checks an installed tree: the program, its menu entry, icon and AppStream
# metadata are where desktops look for them, valid, and name each other.
#   check_install.sh PREFIX
# Expects ZALPOMER_APP_ID, ZALPOMER_DESKTOP_ID and ZALPOMER_VERSION in the
# environment (CTest passes them from cmake/Install.cmake).
# Prints every problem found and exits non-zero if there was any.
set -uo pipefail
prefix=${1:?usage: check_install.sh PREFIX}
app_id=${ZALPOMER_APP_ID:?}
desktop_id=${ZALPOMER_DESKTOP_ID:?}
version=${ZALPOMER_VERSION:?}

problems=0
bad() { echo "install check: $*" >&2; problems=$((problems + 1)); }

bin=$prefix/bin/zalpomer
desktop=$prefix/share/applications/$desktop_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
icon_dir=$prefix/share/icons/hicolor/64x64/apps

# --- the program
if [ ! -f "$bin" ]; then
  bad "no program at bin/zalpomer"
else
  [ -x "$bin" ] || bad "bin/zalpomer is not executable"
  case $(file -b "$bin") in
    ELF*executable*) ;;
    *) bad "bin/zalpomer is not an ELF executable: $(file -b "$bin")" ;;
  esac
  # Every shared library must resolve from the installed place.
  missing_libs=$(ldd "$bin" 2>&1 | grep -F 'not found')
  [ -z "$missing_libs" ] || bad "bin/zalpomer has unresolved libraries: $missing_libs"
fi

# --- the desktop entry
# Value of an untranslated or translated key in the [Desktop Entry] group.
entry() {
  awk -v key="$1" '/^\[/ { group = ($0 == "[Desktop Entry]") }
    group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$desktop"
}
icon_name=""
if [ ! -f "$desktop" ]; then
  bad "no desktop entry at share/applications/$desktop_id.desktop"
else
  # Errors make it exit non-zero; warnings do not, so they are caught from its text.
  out=$(desktop-file-validate "$desktop" 2>&1)
  rc=$?
  [ $rc -eq 0 ] || bad "desktop-file-validate failed: $out"
  if grep -q -E ': (error|warning):' <<<"$out"; then bad "desktop-file-validate: $out"; fi

  [ "$(entry Type)" = Application ] || bad "desktop entry: Type is '$(entry Type)', not Application"
  [ "$(entry Name)" = "Залпомер" ] || bad "desktop entry: Name is '$(entry Name)'"
  [ -n "$(entry 'Name[ru]')" ] || bad "desktop entry: no Name[ru]"
  [ -n "$(entry 'Comment[ru]')" ] || bad "desktop entry: no Comment[ru]"
  [ "$(entry Terminal)" = false ] || bad "desktop entry: Terminal is '$(entry Terminal)'"
  for c in Education Science Physics; do
    grep -q -E "(^|;)$c(;|$)" <<<"$(entry Categories)" || bad "desktop entry: category $c missing"
  done
  exec_cmd=$(entry Exec | awk '{print $1}')
  [ "$exec_cmd" = zalpomer ] || bad "desktop entry: Exec starts '$exec_cmd', not zalpomer"
  [ -x "$prefix/bin/$exec_cmd" ] || bad "desktop entry: Exec '$exec_cmd' is not an installed program"
  icon_name=$(entry Icon)
  case $icon_name in
    "" | */* | *.png | *.svg | *.xpm) bad "desktop entry: Icon '$icon_name' is not a theme icon name" ;;
  esac
fi

# --- the icon
icon=$icon_dir/${icon_name:-zalpomer}.png
if [ ! -f "$icon" ]; then
  bad "no icon at share/icons/hicolor/64x64/apps/${icon_name:-zalpomer}.png"
else
  # identify decodes the whole image; -regard-warnings turns a damaged one into a failure.
  shape=$(identify -regard-warnings -format '%m %w %h\n' "$icon" 2>&1 | head -n1)
  [ "$shape" = "PNG 64 64" ] || bad "icon is not a 64x64 PNG: $shape"
fi

# --- the AppStream metadata
xp() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
if [ ! -f "$metainfo" ]; then
  bad "no metadata at share/metainfo/$app_id.metainfo.xml"
else
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || bad "appstreamcli validate failed: $out"
  # The whole tree: also finds the desktop file the metadata launches.
  out=$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1) || bad "appstreamcli validate-tree failed: $out"

  id=$(xp 'string(/component/id)')
  [ "$id" = "$app_id" ] || bad "metadata id '$id' does not match its file name $app_id.metainfo.xml"
  [ "$(xp 'string(/component/@type)')" = desktop-application ] || bad "metadata: component type is not desktop-application"
  [ "$(xp 'string(/component/name[not(@xml:lang)])')" = "Залпомер" ] || bad "metadata: name is not Залпомер"
  [ -n "$(xp 'string(/component/name[@xml:lang="ru"])')" ] || bad "metadata: no Russian name"
  [ -n "$(xp 'string(/component/summary[@xml:lang="ru"])')" ] || bad "metadata: no Russian summary"
  [ -n "$(xp 'string(/component/description/p[@xml:lang="ru"])')" ] || bad "metadata: no Russian description"
  [ "$(xp 'count(/component/content_rating)')" = 1 ] || bad "metadata: no content rating"
  launchable=$(xp 'string(/component/launchable[@type="desktop-id"])')
  [ "$launchable" = "$desktop_id.desktop" ] || bad "metadata: launchable '$launchable' is not $desktop_id.desktop"
  provided=$(xp 'string(/component/provides/binary)')
  [ -n "$provided" ] && [ -x "$prefix/bin/$provided" ] || bad "metadata: provided binary '$provided' is not installed"
  release=$(xp 'string(/component/releases/release[1]/@version)')
  [ "$release" = "$version" ] || bad "metadata: newest release is '$release', the project is $version"
  for c in Education Science Physics; do
    [ "$(xp "count(/component/categories/category[.='$c'])")" = 1 ] || bad "metadata: category $c missing"
  done
fi

[ -f "$prefix/share/doc/zalpomer/copyright" ] || bad "no share/doc/zalpomer/copyright"

if [ $problems -ne 0 ]; then
  echo "install check: $problems problem(s) in $prefix" >&2
  exit 1
fi
echo "install check: $prefix is complete"
