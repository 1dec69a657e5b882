#!/usr/bin/env python3
"""Prints reference values for tests/numeric/accuracy_test.cpp. Needs mpmath.

    generate.py > values.txt     the committed table, from a fixed grid
    generate.py N > sweep.txt    N random points for each group (see docs/accuracy.md)

A line is: group, routine, its arguments, "=", the true results. The arguments are doubles, taken
exactly; the results are right to more than 50 digits and printed with 20.
"""

import math
import random
import sys

import mpmath as mp

# One tail is taken as 1 minus the other, which may cost 290 digits.
mp.mp.dps = 360
SMALLEST_TAIL = 1e-290
SWEEP = int(sys.argv[1]) if len(sys.argv) > 1 else 0

# Points are placed by depth: how far the log of the density lies below its peak. The sign picks
# the side. Depths of 90 and 650 give tails near 1e-40 and 1e-285.
DEPTHS = [-650, -3, -0.01, 0.3, 90, 650]


def emit(group, routine, arguments, results):
    print(group, routine, *map(repr, arguments), "=", *(mp.nstr(r, 20) for r in results))


def emit_tails(group, routine, arguments, tails_of):
    tails = tails_of(*map(mp.mpf, arguments))
    if min(tails) >= SMALLEST_TAIL:
        emit(group, routine, arguments, tails)


def log_uniform(low, high):
    return math.exp(random.uniform(math.log(low), math.log(high)))


def cases(grid, *ranges, depths=DEPTHS, share=1):
    """Tuples (parameters..., depth): from the grid, or in a sweep at random from the ranges."""
    if not SWEEP:
        return [(*parameters, depth) for parameters in grid for depth in depths]
    return [(*(log_uniform(*r) for r in ranges), random_depth()) for _ in range(int(SWEEP * share))]


def random_depth():
    size = random.choice([log_uniform(1e-4, 30), random.uniform(0, 670)])
    return random.choice([-size, size])


def at_depth(log_density, peak, depth):
    """e^u at the given depth of a concave log_density(u), or as near as |u| <= 690 allows."""
    near, far = peak, math.copysign(690, depth)
    for _ in range(80):
        middle = (near + far) / 2
        if log_density(peak) - log_density(middle) < abs(depth):
            near = middle
        else:
            far = middle
    return math.exp(near)


def gamma_point(a, depth):
    return at_depth(lambda u: a * u - math.exp(u), math.log(a), depth)


def gamma_tails(a, x):
    series = mp.hyp1f1(1, a + 1, x, maxterms=10**8)
    lower = mp.exp(a * mp.log(x) - x - mp.loggamma(a + 1)) * series
    return lower, 1 - lower


def mixture(mean, lower, step):
    """Poisson mixture of the tails lower(i), given lower(0) and step(i) = lower(i) - lower(i + 1)."""
    total, weight, i = 0, mp.exp(-mean), 0
    while i < mean or weight > mp.mpf(10) ** -345:
        total += weight * lower
        lower -= step(i)
        i += 1
        weight *= mean / i
    return total, 1 - total


def noncentral_chi_square_tails(x, df, ncp):
    a, y = df / 2, x / 2
    log_y = mp.log(y)
    return mixture(ncp / 2, gamma_tails(a, y)[0],
                   lambda i: mp.exp((a + i) * log_y - y - mp.loggamma(a + i + 1)))


def normal_family():
    for (depth,) in cases([()]):
        z = math.copysign(math.sqrt(2 * abs(depth)), depth)
        emit_tails("normal", "cumnor", [z], lambda z: (mp.ncdf(z), mp.ncdf(-z)))
        p = float(mp.ncdf(-abs(z)))
        emit("normal-quantile", "dinvnr", [p], [mp.sqrt(2) * mp.erfinv(2 * mp.mpf(p) - 1)])


def gamma_family():
    for df, depth in cases([(0.1,), (1,), (2,), (7,), (31.5,), (1000,)], (0.1, 1000)):
        df = max(1, round(df)) if SWEEP and random.random() < 0.5 else df
        emit_tails("chi-square", "cumchi", [2 * gamma_point(df / 2, depth), df],
                   lambda x, df: gamma_tails(df / 2, x / 2))
    for a, depth in cases([(0.01,), (0.99,), (300,)], (0.01, 500)):
        emit_tails("gamma", "gratio", [a, gamma_point(a, depth)], gamma_tails)
    for a, depth in cases([(999,), (1000,), (1e6,)], (500, 1e6), share=0.2):
        emit_tails("gamma-large", "gratio", [a, gamma_point(a, depth)], gamma_tails)
    for a, x, _ in cases([(1e-12, 0.9), (1e-200, 3)], (1e-250, 0.01), (1e-3, 30), depths=[0]):
        emit_tails("gamma-small", "gratio", [a, x], gamma_tails)
    for df, ncp, depth in cases([(0.1, 6), (1, 2e-10), (4, 3000)], (0.1, 1000), (1e-3, 1e4),
                                depths=[-30, 0.3, 300], share=0.03):
        scale = 2 * (df + 2 * ncp) / (df + ncp)  # of the gamma with the same mean and variance
        x = scale * gamma_point((df + ncp) / scale, depth)
        emit_tails("noncentral-chi-square", "cumchn", [x, df, ncp], noncentral_chi_square_tails)


def stirling_remainder(z):
    return mp.loggamma(z) - (z - 0.5) * mp.log(z) + z - mp.log(2 * mp.pi) / 2


# routine, its definition, the grid of its arguments, and their ranges in a sweep
SPECIAL = [
    ("erf1", mp.erf, [-1e-9, 2], [(1e-9, 7)]),
    ("erfc1", mp.erfc, [-1, 26], [(1e-3, 26)]),
    ("erfc1-scaled", lambda x: mp.exp(x * x) * mp.erfc(x), [-6, 2.9, 3, 1e8], [(1e-3, 1e4)]),
    ("gam1", lambda a: mp.rgamma(1 + a) - 1, [-0.5, 1e-20, 1 + 1e-9, 1.5], [(1e-9, 1.5)]),
    ("rexp", mp.expm1, [-1e-12], [(1e-9, 700)]),
    ("rlog", lambda x: x - 1 - mp.log(x), [1e-30, 0.51, 1 + 1e-9, 1.99], [(0.1, 10)]),
    ("Xgamm", mp.gamma, [-20.5, 171], [(1e-3, 171)]),
    ("alngam", mp.loggamma, [1e-5, 2.5, 6, 6.1, 11.5, 1e5], [(1e-3, 1e4)]),
]


def special_functions():
    for routine, definition, grid, ranges in SPECIAL:
        grid = [point if isinstance(point, tuple) else (point,) for point in grid]
        for *arguments, _ in cases(grid, *ranges, depths=[0], share=0.1):
            emit(routine, routine, arguments, [definition(*map(mp.mpf, arguments))])


random.seed(1)
normal_family()
gamma_family()
special_functions()
