#!/usr/bin/env bash
# Installs what is missing and builds the page: build-web/zalpomer.html, one
# self-contained file that works from file:// without a server or network.
#   bash scripts/web.sh
# The drill (range/) is compiled to WebAssembly with Emscripten; the window
# declarations (forms/) are exported to JSON by a host build; the fonts are
# subset from the Debian packages; the pictures scaled to what the page
# shows; then web/tools/bundle.mjs inlines it all.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web

bash scripts/setup.sh build web
# The test tools (puppeteer-core, axe-core), pinned by package-lock.json.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --ignore-scripts
fi

# Debian's Emscripten runs its JavaScript tools with the system's modules,
# and keeps its prebuilt system libraries in a frozen cache.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

# The window declarations as JSON, from a host build of forms/.
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZALPOMER_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/host" --target forms_json

# The drill as WebAssembly.
[ -f "$out/wasm/CMakeCache.txt" ] || emcmake cmake -S web -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/wasm"

# The fonts: Latin, Cyrillic and the punctuation the texts use, as WOFF2,
# with each package's licence beside the page.
fonts=$out/fonts
mkdir -p "$fonts" "$out/licences"
unicodes="U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+2116"
grep -v '^#' web/fonts.tsv | while IFS=$'\t' read -r _family _weight source package _face; do
  [ -n "$source" ] || continue
  target=$fonts/$(basename "${source%.*}").woff2
  if [ ! -f "$target" ] || [ "$source" -nt "$target" ] || [ web/fonts.tsv -nt "$target" ]; then
    /usr/bin/python3 -m fontTools.subset "$source" --unicodes="$unicodes" --flavor=woff2 --layout-features='kern,liga' \
      --no-hinting --desubroutinize --output-file="$target"
  fi
  cp "/usr/share/doc/$package/copyright" "$out/licences/$package.txt"
done

# The pictures, scaled down where the page never shows them that large.
node web/tools/pictures.mjs "$out/host/forms/windows.json" assets "$out/pictures"

node web/tools/bundle.mjs "$out/host/forms/windows.json" "$out/wasm/zalpomer_core.wasm" "$fonts" "$out/pictures" "$out/zalpomer.html"
