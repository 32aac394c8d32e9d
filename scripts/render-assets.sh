#!/usr/bin/env bash
# Renders every picture source under assets/src into the files the program embeds.
# Run it after changing a source; commit the results. Same sources, same tools: same bytes.
#   bash scripts/render-assets.sh            all pictures and the icon
#   bash scripts/render-assets.sh gun.jpg    one picture
set -euo pipefail
cd "$(dirname "$0")/.."

tools=(librsvg2-bin libjpeg-turbo-progs imagemagick fonts-paratype fonts-liberation2 fonts-dejavu-core)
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
  # 64x64 in a 256-colour palette; no time stamps, so the bytes repeat.
  rsvg-convert --width 64 --height 64 --format png assets/src/icon.svg -o "$tmp/icon.png"
  convert "$tmp/icon.png" -strip -colors 256 -define png:exclude-chunks=date,time \
    PNG8:assets/icon.png
  convert assets/icon.png -strip -define png:exclude-chunks=date,time assets/icon.ico
  echo "assets/icon.png, assets/icon.ico: 64x64, 256 colours"
fi
