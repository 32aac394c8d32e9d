#!/usr/bin/env bash
# Checks an installed tree: the program, its menu entry, icon and AppStream
# metadata are where desktops look for them, valid, and name each other.
#   check_install.sh PREFIX
# Expects ZALPOMER_APP_ID and ZALPOMER_VERSION in the environment (CTest
# passes them from cmake/Install.cmake). With ZALPOMER_SOURCE_DIR set, the
# screenshots the metadata names are compared with those in docs/ too.
# Prints every problem found and exits non-zero if there was any.
set -uo pipefail
prefix=${1:?usage: check_install.sh PREFIX}
app_id=${ZALPOMER_APP_ID:?}
source_dir=${ZALPOMER_SOURCE_DIR:-}
version=${ZALPOMER_VERSION:?}

problems=0
bad() { echo "install check: $*" >&2; problems=$((problems + 1)); }

bin=$prefix/bin/zalpomer
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
svg_dir=$prefix/share/icons/hicolor/scalable/apps
doc=$prefix/share/doc/zalpomer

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
  bad "no desktop entry at share/applications/$app_id.desktop"
else
  # Errors make it exit non-zero; warnings and hints do not, so they are caught from its text.
  out=$(desktop-file-validate "$desktop" 2>&1)
  rc=$?
  [ $rc -eq 0 ] || bad "desktop-file-validate failed: $out"
  # Education and Science together are meant (see below); its hint about
  # them is the one it may give.
  out=$(grep -v -F 'contains more than one main category' <<<"$out" || true)
  if grep -q -E ': (error|warning|hint):' <<<"$out"; then bad "desktop-file-validate: $out"; fi

  [ "$(entry Type)" = Application ] || bad "desktop entry: Type is '$(entry Type)', not Application"
  [ "$(entry Name)" = "Залпомер" ] || bad "desktop entry: Name is '$(entry Name)'"
  [ -n "$(entry 'Name[ru]')" ] || bad "desktop entry: no Name[ru]"
  [ -n "$(entry 'Comment[ru]')" ] || bad "desktop entry: no Comment[ru]"
  [ "$(entry Terminal)" = false ] || bad "desktop entry: Terminal is '$(entry Terminal)'"
  for c in Education Science Physics; do
    grep -q -E "(^|;)$c(;|$)" <<<"$(entry Categories)" || bad "desktop entry: category $c missing"
  done
  # Menus that file science under education and those that keep a science
  # section both find it; no other main category, or it shows up in sections
  # it does not belong to.
  main=$(tr ';' '\n' <<<"$(entry Categories)" |
    grep -x -E 'AudioVideo|Audio|Video|Development|Game|Graphics|Network|Office|Settings|System|Utility' |
    paste -s -d ' ' || true)
  [ -z "$main" ] || bad "desktop entry: main category $main besides Education and Science in '$(entry Categories)'"
  exec_cmd=$(entry Exec | awk '{print $1}')
  [ "$exec_cmd" = zalpomer ] || bad "desktop entry: Exec starts '$exec_cmd', not zalpomer"
  [ -x "$prefix/bin/$exec_cmd" ] || bad "desktop entry: Exec '$exec_cmd' is not an installed program"
  icon_name=$(entry Icon)
  case $icon_name in
    "" | */* | *.png | *.svg | *.xpm) bad "desktop entry: Icon '$icon_name' is not a theme icon name" ;;
  esac
  [ -z "$icon_name" ] || [ "$icon_name" = "$app_id" ] || bad "desktop entry: Icon '$icon_name' is not named after $app_id"
fi

# --- the icons
# Every size the taskbar, menus and file managers ask for, each its own size.
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/${icon_name:-$app_id}.png
  if [ ! -f "$icon" ]; then
    bad "no icon at share/icons/hicolor/${size}x$size/apps/${icon_name:-$app_id}.png"
  else
    # identify decodes the whole image; -regard-warnings turns a damaged one into a failure.
    shape=$(identify -regard-warnings -format '%m %w %h\n' "$icon" 2>&1 | head -n1)
    [ "$shape" = "PNG $size $size" ] || bad "icon is not a ${size}x$size PNG: $shape"
  fi
done
svg=$svg_dir/${icon_name:-$app_id}.svg
if [ ! -f "$svg" ]; then
  bad "no scalable icon at share/icons/hicolor/scalable/apps/${icon_name:-$app_id}.svg"
else
  # Well-formed SVG, square, and drawn from nothing outside the file.
  root=$(xmllint --xpath 'local-name(/*)' "$svg" 2>&1)
  [ "$root" = svg ] || bad "scalable icon is not an SVG document: $root"
  viewbox=$(xmllint --xpath 'string(/*/@viewBox)' "$svg" 2>/dev/null)
  read -r _ _ vw vh <<<"$viewbox"
  [ -n "$vw" ] && [ "$vw" = "$vh" ] || bad "scalable icon: viewBox '$viewbox' is not square"
  if grep -q -E '(xlink:)?href="(https?:|file:|/)' "$svg"; then bad "scalable icon refers to outside files"; fi
fi

# --- the AppStream metadata
xp() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
if [ ! -f "$metainfo" ]; then
  bad "no metadata at share/metainfo/$app_id.metainfo.xml"
else
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || bad "appstreamcli validate failed: $out"
  # Pedantic too: every hint left is one we could fix.
  out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
  if grep -q -E '^[EWIP]: ' <<<"$out"; then bad "appstreamcli validate --pedantic: $out"; fi
  # The whole tree: also finds the desktop file the metadata launches.
  out=$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1) || bad "appstreamcli validate-tree failed: $out"

  id=$(xp 'string(/component/id)')
  [ "$id" = "$app_id" ] || bad "metadata id '$id' does not match its file name $app_id.metainfo.xml"
  [ "$(xp 'string(/component/@type)')" = desktop-application ] || bad "metadata: component type is not desktop-application"
  [ "$(xp 'string(/component/name[not(@xml:lang)])')" = "Залпомер" ] || bad "metadata: name is not Залпомер"
  [ -n "$(xp 'string(/component/name[@xml:lang="ru"])')" ] || bad "metadata: no Russian name"
  [ -n "$(xp 'string(/component/summary[@xml:lang="ru"])')" ] || bad "metadata: no Russian summary"
  [ -n "$(xp 'string(/component/description/p[@xml:lang="ru"])')" ] || bad "metadata: no Russian description"
  [ -n "$(xp 'string(/component/description/p[not(@xml:lang)])')" ] || bad "metadata: no description"
  [ "$(xp 'count(/component/content_rating[@type="oars-1.1"])')" = 1 ] || bad "metadata: no content rating"
  [ "$(xp 'count(/component/content_rating/content_attribute[. != "none"])')" = 0 ] ||
    bad "metadata: content rating is not all none"
  launchable=$(xp 'string(/component/launchable[@type="desktop-id"])')
  [ "$launchable" = "$app_id.desktop" ] || bad "metadata: launchable '$launchable' is not $app_id.desktop"
  [ "$(xp 'count(/component/requires/display_length)')" -ge 1 ] || bad "metadata: no minimum display size"
  provided=$(xp 'string(/component/provides/binary)')
  [ -n "$provided" ] && [ -x "$prefix/bin/$provided" ] || bad "metadata: provided binary '$provided' is not installed"
  release=$(xp 'string(/component/releases/release[1]/@version)')
  [ "$release" = "$version" ] || bad "metadata: newest release is '$release', the project is $version"
  n=$(xp 'count(/component/releases/release)')
  [ "$(xp 'count(/component/releases/release[@date])')" = "$n" ] || bad "metadata: a release without a date"
  for c in Education Science Physics; do
    [ "$(xp "count(/component/categories/category[.='$c'])")" = 1 ] || bad "metadata: category $c missing"
  done

  # Screenshots: the main window first, sizes given, https addresses; with
  # the sources at hand, each is the picture in docs/ with the size it states.
  shots=$(xp 'count(/component/screenshots/screenshot)')
  [ "${shots:-0}" -ge 2 ] || bad "metadata: $shots screenshot(s), expected the main window and a dialog"
  [ "$(xp 'string(/component/screenshots/screenshot[1]/@type)')" = default ] || bad "metadata: first screenshot is not the default"
  for i in $(seq "${shots:-0}"); do
    img="/component/screenshots/screenshot[$i]/image"
    url=$(xp "string($img)")
    w=$(xp "string($img/@width)")
    h=$(xp "string($img/@height)")
    case $url in https://*) ;; *) bad "metadata: screenshot $i address '$url' is not https" ;; esac
    [[ $w =~ ^[1-9][0-9]*$ && $h =~ ^[1-9][0-9]*$ ]] || bad "metadata: screenshot $i has no size ('$w' x '$h')"
    [ -n "$(xp "string(/component/screenshots/screenshot[$i]/caption[@xml:lang='ru'])")" ] ||
      bad "metadata: screenshot $i has no Russian caption"
    if [ -n "$source_dir" ]; then
      file=$source_dir/docs/${url##*/docs/}
      if [ ! -f "$file" ]; then
        bad "metadata: screenshot $i is not a file in docs/: $url"
      else
        size=$(identify -format '%wx%h' "$file" 2>&1)
        [ "$size" = "${w}x$h" ] || bad "metadata: screenshot $i is ${w}x$h, docs/${file##*/docs/} is $size"
      fi
    fi
  done
fi

# --- documents
[ -f "$doc/copyright" ] || bad "no share/doc/zalpomer/copyright"
if [ ! -f "$doc/changelog.gz" ]; then
  bad "no share/doc/zalpomer/changelog.gz"
else
  # dpkg-parsechangelog wants a file it can read twice, not a pipe.
  plain=$(mktemp)
  gzip -dc "$doc/changelog.gz" >"$plain"
  newest=$(dpkg-parsechangelog -l "$plain" -S Version 2>&1)
  rm -f "$plain"
  [ "$newest" = "$version" ] || bad "changelog: newest entry is '$newest', the project is $version"
fi
for page in man/man1/zalpomer.1.gz man/ru/man1/zalpomer.1.gz; do
  if [ ! -f "$prefix/share/$page" ]; then
    bad "no manual page share/$page"
  else
    # groff's warnings are what lintian reports as manual page errors.
    out=$(gzip -dc "$prefix/share/$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 - 2>&1 >/dev/null)
    [ -z "$out" ] || bad "manual page share/$page: $out"
    [ "$(gzip -dc "$prefix/share/$page" | grep -c '^\.SH')" -gt 0 ] || bad "manual page share/$page has no sections"
  fi
done

if [ $problems -ne 0 ]; then
  echo "install check: $problems problem(s) in $prefix" >&2
  exit 1
fi
echo "install check: $prefix is complete"
