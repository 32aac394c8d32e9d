#!/usr/bin/python3
"""Start-up to the first painted frame under Wine, paired runs against a bare
Windows API window of the same size with a one-entry menu bar (the two
alternate; the median of the per-pair ratios is the figure). Run on a quiet
machine, with DISPLAY, WINEPREFIX and a running wineserver (wineserver -p).

    bench_startup.py <build-win folder> [pairs]
"""
import statistics
import subprocess
import sys
import time


def once(exe):
    start = time.monotonic()
    subprocess.run(["wine", exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def main(folder, pairs=15):
    bare, probe = f"{folder}/bare_window.exe", f"{folder}/startup_probe.exe"
    once(bare), once(probe)  # warm the file cache and the prefix
    times_bare, times_probe, ratios = [], [], []
    for _ in range(pairs):
        b, p = once(bare), once(probe)
        times_bare.append(b), times_probe.append(p), ratios.append(p / b)
    q = statistics.quantiles(ratios, n=4)
    print(f"bare window {statistics.median(times_bare) * 1000:.0f} ms, zalpomer {statistics.median(times_probe) * 1000:.0f} ms; "
          f"median of paired ratios {statistics.median(ratios):.3f} (quartiles {q[0]:.3f} to {q[2]:.3f}), {pairs} pairs")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15)
