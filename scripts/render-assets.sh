#!/usr/bin/env bash
# Renders every picture source under assets/src into the files the program embeds.
# Run it after changing a source; commit the results. Same sources, same tools: same bytes.
#   bash scripts/render-assets.sh            all pictures and the icon
#   bash scripts/render-assets.sh gun.jpg    one picture
set -euo pipefail
cd "$(dirname "$0")/.."

tools=(librsvg2-bin libjpeg-turbo-progs imagemagick icoutils fonts-paratype fonts-liberation2 fonts-dejavu-core)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q && $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
only="${1:-}"

while IFS=$'\t' read -r out src width height kind; do
  case "$out" in ''|'#'*) continue ;; esac
  [ -n "$only" ] && [ "$only" != "$out" ] && continue
  rsvg-convert --width "$width" --height "$height" --format png --background-color white \
    "assets/src/$src" -o "$tmp/$out.png"
  convert "$tmp/$out.png" -alpha remove -alpha off -depth 8 "ppm:$tmp/$out.ppm"
  flags=(-quality 92 -optimize -sample 1x1)
  [ "$kind" = progressive ] && flags+=(-progressive)
  cjpeg "${flags[@]}" -outfile "assets/$out" "$tmp/$out.ppm"
  echo "assets/$out: ${width}x${height} $kind"
done < assets/pictures.tsv

if [ -z "$only" ] || [ "$only" = icon ]; then
  # Each size drawn for itself: the small ones from the pixel-grid source
  # (crisp, not the big picture scaled down), the large ones from icon.svg.
  # No time stamps, so the bytes repeat.
  mkdir -p assets/icons
  pngs=()
  for size in 16 24 32 48 64 128 256; do
    src=assets/src/icon.svg
    [ "$size" -le 32 ] && src=assets/src/icon-small.svg
    rsvg-convert --width "$size" --height "$size" --format png "$src" -o "$tmp/icon-$size.png"
    convert "$tmp/icon-$size.png" -strip -define png:exclude-chunks=date,time \
      "PNG32:assets/icons/zalpomer-$size.png"
    pngs+=("assets/icons/zalpomer-$size.png")
  done
  # The 256 px image stored as PNG inside the .ico, as Windows reads it.
  icotool -c -o assets/icon.ico "${pngs[@]:0:6}" --raw="${pngs[6]}"
  # The Qt program's own window icon: 64x64 in a 256-colour palette.
  convert assets/icons/zalpomer-64.png -strip -colors 256 -define png:exclude-chunks=date,time \
    PNG8:assets/icon.png
  echo "assets/icons/zalpomer-{16,24,32,48,64,128,256}.png, assets/icon.ico, assets/icon.png"
fi
