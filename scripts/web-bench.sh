#!/usr/bin/env bash
# Builds the page and prints its figures in headless Chromium: start-up to
# the first painted range, Fire to the painted range, memory over 100 000
# random commands; then start-up against a bare page painting a canvas of
# the same size and against a still copy of the window, in a new tab with
# the cache off, in rounds whose order turns, in Chromium and in Firefox ESR
# (WEB_BENCH_PAIRS rounds each, 21 by default).
# Figures mean something only on an otherwise idle machine.
#   bash scripts/web-bench.sh [loads] [fires] [commands]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
node bench/web_page.mjs "$@"
node bench/web_startup.mjs "${WEB_BENCH_PAIRS:-21}" chromium firefox
