#!/usr/bin/env python3
"""Golden values for the design pass, computed apart from the program.

Every operation is rounded to a 64-bit significand (the x87 extended format
the desktop build computes in), every named intermediate and every stored
result to a double, exactly as the formula table in the README reads.
Prints each result as %.17g with its label text. Needs mpmath.

usage: golden_design.py NAME=TEXT ...   (inputs as plain decimal numbers)
"""
import sys
from decimal import Decimal, ROUND_HALF_UP

import mpmath
from mpmath import mpf

EXT = 64


def x(v):  # a long double value
    with mpmath.workprec(EXT):
        return +mpf(v)


def d(v):  # rounded to a double
    with mpmath.workprec(53):
        return +mpf(v)


def op(f, *args):
    with mpmath.workprec(EXT):
        return f(*args)


def add(a, b):
    return op(lambda: a + b)


def sub(a, b):
    return op(lambda: a - b)


def mul(a, b):
    return op(lambda: a * b)


def div(a, b):
    return op(lambda: a / b)


def sqrt(a):
    return op(lambda: mpmath.sqrt(a))


def log10(a):
    return op(lambda: mpmath.log10(a))


def lit(text):  # a long double literal such as 25.4L
    with mpmath.workprec(EXT):
        return mpf(text)


def read(text):  # the double a field text reads as
    return d(mpf(text))


def label_text(value, decimals):
    digits = Decimal('%.17e' % float(value))
    q = Decimal(1).scaleb(-decimals)
    t = digits.quantize(q, rounding=ROUND_HALF_UP)
    s = f'{abs(t):.{decimals}f}'
    return ('-' + s) if t < 0 else s


defaults = dict(
    nioFaktor='12.85',
    nioCylDia='50.80',
    nioFreq='7.100',
    nWireDia='1.0',
    nioWireDiaIn='0.0394',
    nSpacing='2.0',
    nioSpacingIn='0.0787',
    nioTuneCoilDia='50.80',
    nioPhasingCoilDia='50.80',
    nioSourceCoilC='100.0',
    nioSourceCoilDia='50.80',
    nioMeasBW='50.000',
)
inp = dict(defaults)
for arg in sys.argv[1:]:
    k, v = arg.split('=', 1)
    inp[k] = v
v = {k: read(t) for k, t in inp.items()}

mm = lit('25.4')
pi = lit('3.141592653589793238462643383279502884')
F, f = v['nioFaktor'], v['nioFreq']
Dc = d(div(v['nioCylDia'], mm))
Lc = d(mul(mul(F, Dc), mm))
w = d(div(v['nWireDia'], mm))
out = []


def put(name, value, decimals=1):
    value = d(value)
    out.append((name, value, decimals))
    return value


put('nlblCylLen', Lc)
put('nlblCylLenIn', div(Lc, mm), 2)
Cs = d(add(mul(mul(lit('0.546'), F), Dc), mul(lit('2.06'), Dc)))
s = d(div(v['nSpacing'], mm))
put('nlblSelfCap', Cs)
put('nlblXc', div(1, mul(mul(mul(mul(lit(2), Cs), pi), f), lit('1e-6'))))
put('nTurnsPerCm', div(1, div(v['nSpacing'], lit(10))))
put('nTurnsPerIn', div(1, v['nioSpacingIn']))
Cc = d(div(Cs, lit(2)))
Cw = d(mul(mul(div(lit('0.614'), log10(div(Dc, w))), F), Dc))
fHz = mul(f, lit('1e6'))
BW = put(
    'nEstBW', div(mul(fHz, mul(fHz, mul(mul(mul(mul(lit(120), Cs), lit('1e-12')), 2), pi))), 1000)
)
put('nEstQ', div(mul(f, lit(1000)), BW))
Ct = d(add(add(Cs, Cw), Cc))
put('nTotC', Ct)
put('nCylC', Cw)
put('nEstC', Cc)
omega = mul(mul(lit('6.28318'), f), lit('1e6'))
L = put('nlblCoilL', div(lit('1e6'), mul(mul(mul(omega, omega), Ct), div(1, lit('1e12')))))
D = d(div(v['nioTuneCoilDia'], mm))
tenLs = mul(mul(10, L), s)
N = put(
    'nTurns',
    div(
        add(sqrt(add(mul(tenLs, tenLs), mul(mul(lit('4.5'), mul(mul(D, D), D)), L))), tenLs),
        div(mul(D, D), 2),
    ),
    0,
)
coil = put('nCoilLength', mul(v['nSpacing'], N))
put('nCoilLengthIn', div(coil, mm))
W = put('nWireLength', mul(mul(v['nioTuneCoilDia'], N), pi))
WlIn = put('nWireLengthIn', div(W, mm))
P = d(mul(mul(div(300, f), div(lit(1), 60)), 1000))
put('nWireLenPhasingCoil', P)
put('nWireLenPhasingCoilIn', div(P, mm))
put('nPhasingCoilTurns', div(P, mul(v['nioPhasingCoilDia'], pi)))
Ls = d(div(v['nioSourceCoilC'], mul(lit('6.283185307179586'), f)))
Ds = d(div(v['nioSourceCoilDia'], mm))
Ns = put(
    'nSourceCoilTurns',
    div(
        add(
            sqrt(
                add(mul(mul(1600, mul(w, w)), mul(Ls, Ls)), mul(mul(72, mul(mul(Ds, Ds), Ds)), Ls))
            ),
            mul(mul(lit(40), w), Ls),
        ),
        mul(2, mul(Ds, Ds)),
    ),
)
S = put('nSourceCoilLen', mul(mul(mul(Ns, pi), Ds), mm))
put('nSourceCoilLenIn', div(S, mm))
put('nSourceCoilL', Ls)
R = put(
    'nRFRes',
    div(mul(div(mul(sqrt(mul(f, lit('1e6'))), lit('9.96e-7')), v['nioWireDiaIn']), WlIn), 12),
)
Xc = out[3][1]
Rr = put('nRR', div(mul(v['nioMeasBW'], Xc), mul(f, lit(1000))))
E = put('nCalcEffPerCent', mul(div(Rr, add(Rr, R)), 100))
put('nCalcEffdB', mul(10, log10(div(E, 100))))
for name, value, decimals in out:
    print(f'{name:24s} {float(value):.17g} {label_text(value, decimals)}')
