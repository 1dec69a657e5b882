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
    """Poisson mixture of the tails lower(i), from lower(0) and step(i) = lower(i) - lower(i + 1)."""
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


def beta_odds(a, b, depth):
    """The odds x / (1 - x) at the given depth."""
    return at_depth(lambda u: -a * math.log1p(math.exp(-u)) - b * math.log1p(math.exp(u)),
                    math.log(a / b), depth)


def beta_point(a, b, depth):
    """x and 1 - x as doubles; the smaller is the one that counts."""
    odds = beta_odds(a, b, depth)
    return odds / (1 + odds), 1 / (1 + odds)


def beta_kernel(a, b, x, y):
    return mp.exp(a * mp.log(x) + b * mp.log(y) - log_beta(a, b))


def log_beta(a, b):
    return mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)


def beta_tails(x, y, a, b):
    if x > y:
        return beta_tails(y, x, b, a)[::-1]
    series = mp.hyp2f1(a + b, 1, a + 1, x, maxterms=10**8)
    lower = beta_kernel(a, b, x, 1 - x) / a * series
    return lower, 1 - lower


def f_tails(f, dfn, dfd, ncp=0):
    x, y, a, b = dfn * f / (dfd + dfn * f), dfd / (dfd + dfn * f), dfn / 2, dfd / 2
    if ncp == 0:
        return beta_tails(x, y, a, b)
    return mixture(ncp / 2, beta_tails(x, y, a, b)[0],
                   lambda i: beta_kernel(a + i, b, x, y) / (a + i))


def t_tails(t, df):
    beyond = f_tails(t * t, mp.mpf(1), df)[1] / 2
    return (beyond, 1 - beyond) if t < 0 else (1 - beyond, beyond)


def count_tails(s, probability):
    """Adds up the probabilities of 0 .. s, so as not to rely on the link to gamma or beta."""
    lower = mp.fsum(probability(k) for k in range(int(s) + 1))
    return lower, 1 - lower


def bernoulli(pr, ompr, successes, failures):
    pr, ompr = (pr, 1 - pr) if pr < ompr else (1 - ompr, ompr)
    return pr**successes * ompr**failures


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


def beta_family():
    shapes = (0.01, 300)
    groups = [
        ("beta", [(0.01, 0.02), (0.9, 300), (1, 0.01), (4.5, 20), (300, 300)], shapes, shapes, 1),
        ("beta-lopsided", [(1e-15, 3), (2.5, 1e12)], (1e-20, 300), (1e-20, 1e20), 0.3),
        ("beta-large", [(1000, 3000), (1e5, 2000)], (300, 1e5), (300, 1e5), 0.1),
    ]
    for group, grid, range_a, range_b, share in groups:
        for a, b, depth in cases(grid, range_a, range_b, share=share):
            emit_tails(group, "cumbet", [*beta_point(a, b, depth), a, b], beta_tails)
    for dfn, dfd, depth in cases([(3, 40)], (0.02, 600), (0.02, 600), share=0.5):
        f = beta_odds(dfn / 2, dfd / 2, depth) * dfd / dfn
        emit_tails("F", "cumf", [f, dfn, dfd], f_tails)
    for dfn, dfd, ncp, depth in cases([(3, 40, 12)], (0.1, 600), (0.1, 600), (1e-3, 1e4),
                                      depths=[-30, 0.3, 300], share=0.03):
        f = beta_odds((dfn + ncp) / 2, dfd / 2, depth) * dfd / dfn
        emit_tails("noncentral-F", "cumfnc", [f, dfn, dfd, ncp], f_tails)
    for df, depth in cases([(1,), (25,)], (0.02, 600), depths=[-650, 0.01, 90], share=0.5):
        # The tails fall off like |t|^-df. With one degree of freedom t^2 overflows a double.
        t = at_depth(lambda u: -df * max(u, 0), 0, abs(depth)) - 1
        emit_tails("t", "cumt", [math.copysign(t * math.sqrt(df), depth), df], t_tails)


def counts():
    for s, rest, depth in cases([(7, 33)], (0.5, 300), (1, 300), depths=[-90, 0.3, 90], share=0.1):
        s, rest = int(s), int(rest)
        emit_tails("Poisson", "cumpoi", [s, gamma_point(s + 1, depth)],
                   lambda s, m: count_tails(s, lambda k: mp.exp(-m) * m**k / math.factorial(k)))
        pr, ompr = beta_point(s + 1, rest, depth)
        emit_tails("binomial", "cumbin", [s, s + rest, pr, ompr], lambda s, n, *odds: count_tails(
            s, lambda k: math.comb(int(n), k) * bernoulli(*odds, k, n - k)))
        emit_tails("negative-binomial", "cumnbn", [s, rest, ompr, pr],
                   lambda s, n, *odds: count_tails(
                       s, lambda k: math.comb(int(n) + k - 1, k) * bernoulli(*odds, n, k)))


def beta_ratio(a, b, x):
    return beta_tails(x, 1 - x, a, b)[0]


def beta_remainder(a, b):
    return stirling_remainder(a) + stirling_remainder(b) - stirling_remainder(a + b)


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
    ("dexpm1", mp.expm1, [1e-12], [(1e-9, 700)]),
    ("esum", lambda x: mp.exp(x - 800), [790.5], [(200, 1400)]),
    ("alnrel", mp.log1p, [1e-12], [(1e-9, 1e9)]),
    ("dln1px", mp.log1p, [-1e-12], [(1e-9, 1e9)]),
    ("dln1mx", lambda x: mp.log1p(-x), [1e-12], [(1e-9, 1)]),
    ("rlog1", lambda x: x - mp.log1p(x), [-0.9, 1e-12], [(1e-9, 10)]),
    ("gamln", mp.loggamma, [0.3], [(1e-9, 1e9)]),
    ("dlngam", mp.loggamma, [30], [(1e-9, 1e9)]),
    ("gamln1", lambda a: mp.loggamma(1 + a), [-0.2, 1e-20, 1.25], [(1e-9, 1.25)]),
    ("gsumln", lambda a, b: mp.loggamma(a + b), [(1, 1 + 2**-52), (2, 1.9)], [(1, 2)] * 2),
    ("algdiv", lambda a, b: log_beta(a, b) - mp.loggamma(a), [(1e-9, 8), (1e4, 9), (2, 1e20)],
     [(1e-9, 1e9), (8, 1e9)]),
    ("betaln", log_beta, [(1e15, 0.5), (3e8, 2e8)], [(1e-9, 1e9)] * 2),
    ("dlnbet", log_beta, [(2, 3)], [(1e-9, 1e9)] * 2),
    ("dstrem", stirling_remainder, [0.1, 7.9, 8, 1e9], [(1e-3, 1e3)]),
    ("bcorr", beta_remainder, [(8, 1e6)], [(8, 1e9)] * 2),
    ("dbetrm", beta_remainder, [(0.5, 12)], [(1e-3, 1e3)] * 2),
    ("psi", mp.digamma, [-30.25, 1e-9, 1, 8, 1e9], [(1e-3, 1e3)]),
    ("dlanor", lambda x: mp.log(mp.ncdf(-x)), [5, 1e3], [(5, 1e6)]),
    ("rcomp", lambda a, x: mp.exp(-x) * x**a * mp.rgamma(a), [(0.2, 3), (400, 390)],
     [(0.01, 60)] * 2),
    ("grat1", lambda a, x: gamma_tails(a, x)[1], [(0.3, 40)], [(1e-9, 1), (1e-9, 600)]),
    ("bpser", beta_ratio, [(12, 0.5, 0.9)], [(0.01, 30), (0.01, 1), (1e-6, 1)]),
    ("apser", beta_ratio, [(1e-16, 2, 0.3)], [(1e-30, 1e-16), (1, 2), (1e-6, 0.5)]),
    ("fpser", beta_ratio, [(2, 1e-20, 0.4)], [(1, 30), (1e-30, 1e-16), (1e-6, 0.5)]),
    ("bfrac", beta_ratio, [(50, 60, 0.3)], [(1, 100), (1, 100), (0.01, 1)]),
    ("bgrat", lambda *v: 1 + beta_ratio(*v), [(20, 0.5, 0.99)], [(15, 300), (0.01, 1), (0.5, 1)]),
    ("basym", lambda a, b, shift: beta_ratio(a, b, (a - shift) / (a + b)), [(2e3, 3e3, 40)],
     [(200, 1e4), (200, 1e4), (0.01, 100)]),
    ("bup", lambda a, b, x, n: beta_ratio(a, b, x) - beta_ratio(a + int(n), b, x),
     [(0.5, 40, 0.9, 3), (2e3, 30, 0.99, 3000)], [(0.01, 30), (0.01, 30), (0.01, 1), (1, 1e4)]),
    ("brcomp", lambda a, b, x: beta_kernel(a, b, x, 1 - x), [(0.1, 700, 0.01)],
     [(0.01, 100), (0.01, 100), (0.01, 0.9)]),
    ("brcmp1", lambda a, b, x: mp.exp(800) * beta_kernel(a, b, x, 1 - x), [(400, 2, 0.1)],
     [(300, 400), (0.01, 10), (0.05, 0.2)]),
]


def special_functions():
    for routine, definition, grid, ranges in SPECIAL:
        grid = [point if isinstance(point, tuple) else (point,) for point in grid]
        for *arguments, _ in cases(grid, *ranges, depths=[0], share=0.1):
            emit(routine, routine, arguments, [definition(*map(mp.mpf, arguments))])


random.seed(1)
normal_family()
gamma_family()
beta_family()
counts()
special_functions()
