#!/usr/bin/env bash
# Benchmarks and start-up measurements against their goals:
#   - a shot (Fire) with the repaint of the range under 1 ms, the first one of
#     a session (which decodes the burst and the medal) under 2 ms,
#   - start-up to the first frame at most 1.10 times a bare Qt main window's
#     (median of the ratios of paired runs),
#   - peak resident memory at most 5 MiB above that bare window's.
# Installs what is missing, builds Release in build-bench, runs the start-up
# probes on their own Xvfb display inside a D-Bus session with the
# accessibility bus available, as on a desktop, and prints the figures.
# Exits 1 when a goal is missed.
#   BENCH_RUNS (60) and BENCH_WARMUP (10): paired runs of the probes;
#   RSS_RUNS (11): peak-memory runs per probe; BENCH_REPETITIONS (5): Google
#   Benchmark repetitions; BENCH_OUT: where the raw results go.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${BENCH_RUNS:-60}
warmup=${BENCH_WARMUP:-10}
rss_runs=${RSS_RUNS:-11}
repetitions=${BENCH_REPETITIONS:-5}
out=${BENCH_OUT:-$root/build-bench/results}

bash scripts/setup.sh build test bench
# A desktop session: a D-Bus session bus, which Qt asks for the accessibility bus.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- bash "$0" "$@"
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZALPOMER_BUILD_BENCHMARKS=ON
cmake --build build-bench --target bench_drill startup_probe baseline_probe
bin=$root/build-bench/bench
mkdir -p "$out"

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# Timings are only as good as the machine is quiet: say how busy it is.
read -r load _ < /proc/loadavg
echo "bench: load average $load on $(nproc) cores$(awk -v l="$load" -v n="$(nproc)" \
  'BEGIN { if (l > n / 4) print " -- other work is running, expect noisy start-up figures" }')"

# ---- the drill and the shot in the window (offscreen, no display needed) ----
echo
echo "== Google Benchmark: the drill, and Fire with its repaint (offscreen) =="
env -u DISPLAY QT_QPA_PLATFORM="offscreen:configfile=$root/tests/ui/offscreen.json" QT_QPA_FONTDIR=/usr/share/fonts \
  "$bin/bench_drill" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/drill.csv" --benchmark_out_format=csv

# aggregate name -> time in microseconds (Google Benchmark writes the unit per row)
aggregate_us() {
  awk -F, -v want="\"$1\"" '$1 == want {
      t = $3; u = $5; gsub(/"/, "", u)
      if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; else if (u == "s") t *= 1000000
      printf "%.1f", t; exit }' "$out/drill.csv"
}
fire_mean=$(aggregate_us BM_WindowFireWithRepaint/real_time_mean)
fire_sd=$(aggregate_us BM_WindowFireWithRepaint/real_time_stddev)
first_mean=$(aggregate_us BM_WindowFirstFireWithRepaint/iterations:50/real_time_mean)
first_sd=$(aggregate_us BM_WindowFirstFireWithRepaint/iterations:50/real_time_stddev)

# ---- the two probes on a real X server ----
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "bench: Xvfb did not start on $display" >&2; exit 1; }

# Both must reach their first frame (the program's probe also checks its pictures).
"$bin/startup_probe"
"$bin/baseline_probe"

echo
echo "== start-up to the first frame on Xvfb $display, $runs paired runs =="
read -r app_median base_median median_ratio ratio_q1 ratio_q3 <<<"$(python3 scripts/paired_startup.py \
  "$runs" "$warmup" "$out/startup.csv" "$bin/startup_probe" "$bin/baseline_probe")"

echo
echo "== peak resident memory, $rss_runs runs each =="
median_kib() {
  local samples=()
  for _ in $(seq "$rss_runs"); do
    samples+=("$(/usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n1)")
  done
  printf '%s\n' "${samples[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
app_rss=$(median_kib "$bin/startup_probe")
base_rss=$(median_kib "$bin/baseline_probe")
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
echo "zalpomer $(mib "$app_rss") MiB, baseline $(mib "$base_rss") MiB (median peak RSS)"

# ---- verdicts ----
rss_diff=$(awk -v a="$app_rss" -v b="$base_rss" 'BEGIN { printf "%.1f", (a - b) / 1024 }')
missed=0
judge() {  # awk condition -> sets $verdict, and $missed when it fails
  if awk "BEGIN { exit !($1) }"; then verdict=met; else verdict=MISSED; missed=1; fi
}

echo
echo "== results =="
judge "$median_ratio <= 1.10"
printf 'start-up      zalpomer %s ms, baseline %s ms (medians); median ratio %s, quartiles %s to %s (goal <= 1.10): %s\n' \
  "$app_median" "$base_median" "$median_ratio" "$ratio_q1" "$ratio_q3" "$verdict"
judge "$rss_diff <= 5"
printf 'peak RSS      zalpomer %s MiB, baseline %s MiB, difference %s MiB (goal <= 5): %s\n' \
  "$(mib "$app_rss")" "$(mib "$base_rss")" "$rss_diff" "$verdict"
judge "$fire_mean < 1000"
printf 'Fire+repaint  %s ± %s us (goal < 1000 us): %s\n' "$fire_mean" "$fire_sd" "$verdict"
judge "$first_mean < 2000"
printf 'first Fire+repaint of a fresh window (decodes burst and medal)  %s ± %s us (goal < 2000 us): %s\n' \
    "$first_mean" "$first_sd" "$verdict"
echo "raw results in $out"
exit "$missed"
