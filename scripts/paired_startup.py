#!/usr/bin/env python3
"""Times two start-up probes in pairs, A then B, and reports the median of
the per-pair ratios A/B, so that drifts in the machine's speed cancel out.
    paired_startup.py RUNS WARMUP OUT.csv A B
"""
import csv
import statistics
import subprocess
import sys
import time

runs, warmup, out, a, b = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]


def once(command):
    start = time.perf_counter()
    subprocess.run([command], check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000.0


for _ in range(warmup):
    once(a)
    once(b)
rows = []
for i in range(runs):
    # Alternate which goes first, so neither always follows the other.
    if i % 2 == 0:
        ta, tb = once(a), once(b)
    else:
        tb, ta = once(b), once(a)
    rows.append((ta, tb, ta / tb))
with open(out, "w", newline="") as f:
    w = csv.writer(f)
    w.writerow(["zalpomer_ms", "baseline_ms", "ratio"])
    w.writerows(rows)
ta = statistics.median(r[0] for r in rows)
tb = statistics.median(r[1] for r in rows)
ratio = statistics.median(r[2] for r in rows)
q = statistics.quantiles([r[2] for r in rows], n=4)
print(f"{ta:.2f} {tb:.2f} {ratio:.3f} {q[0]:.3f} {q[2]:.3f}")
