#!/usr/bin/env python3
"""Works out a shot apart from the program, for the literal expectations of the tests.

    python3 tests/range/worked_out_places.py D V A
    python3 tests/range/worked_out_places.py --row D V A   (a row of tests/fixtures/shots.tsv)

Prints the range, the seconds of flight, stepX and the (left, top) of each
marker, computed in 60-digit decimal arithmetic (sine and cosine by their
series) and rounded half to even, with how near each value came to a rounding
tie: the program works in 80-bit extended precision, so a value within about
1e-12 of a tie would need a closer look. Positions are not fitted into 32 bits.
"""

import sys
from decimal import ROUND_FLOOR, ROUND_HALF_EVEN, Decimal, getcontext

getcontext().prec = 60
EPSILON = Decimal(10) ** -55


def sin(x):
    total, term, n = Decimal(0), x, 1
    while abs(term) > EPSILON:
        total += term
        term = -term * x * x / ((n + 1) * (n + 2))
        n += 2
    return total


def cos(x):
    total, term, n = Decimal(0), Decimal(1), 0
    while abs(term) > EPSILON:
        total += term
        term = -term * x * x / ((n + 1) * (n + 2))
        n += 2
    return total


def rounded(x):
    return int(x.quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def tie_distance(x):
    return abs(x - x.to_integral_value(rounding=ROUND_FLOOR) - Decimal("0.5"))


def verdict(d, landing):
    if landing > d + 40:
        return "overshoot"
    return "hit" if landing >= d - 20 else "undershoot"


def main():
    row = sys.argv[1:2] == ["--row"]
    d, v, a = (int(arg) for arg in (sys.argv[2:5] if row else sys.argv[1:4]))
    theta = Decimal(a) / 180 * Decimal("3.14")
    g = Decimal("9.8")
    landing = sin(theta * 2) * (v * v) / g
    seconds = sin(theta) * (2 * v) / g
    step = cos(theta) * v
    nearest = min(tie_distance(landing), tie_distance(seconds), tie_distance(step))
    if row:
        places = [f"{t * rounded(step) + 16},{rounded(395 - (sin(theta) * v * t - g * t * t / 2))}"
                  for t in range(1, min(rounded(seconds), 21) + 1)]
        print("\t".join([str(d), str(v), str(a), str(rounded(landing)), verdict(d, rounded(landing)),
                         str(rounded(seconds)), str(rounded(step)), " ".join(places) or "-"]))
        return
    print(f"d {d}: range {rounded(landing)} ({landing:.6f}), seconds {rounded(seconds)} ({seconds:.6f}), "
          f"stepX {rounded(step)} ({step:.6f})")
    for t in range(1, min(rounded(seconds), 21) + 1):
        top = 395 - (sin(theta) * v * t - g * t * t / 2)
        nearest = min(nearest, tie_distance(top))
        print(f"  t {t:2}: ({t * rounded(step) + 16}, {rounded(top)})")
    print(f"nearest to a tie: {nearest:.3g}")


if __name__ == "__main__":
    main()
