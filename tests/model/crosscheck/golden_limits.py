#!/usr/bin/env python3
"""Golden values for the physical limits, computed apart from the program.

Reads the stored doubles the report tool prints for a design and works each
limit with python's math module. The height needed solves 1/x^3 + 1/x = q as
the cubic q x^3 - x^2 - 1 = 0 by Cardano's formula, where the program bisects.
A limit that cannot be formed prints as "reason".

usage: golden_limits.py DORVANE_SHEET GAP_MM|- [NAME=TEXT ...]
  (- lets the gap follow the cylinder diameter)
"""
import json
import math
import subprocess
import sys

C = 299792458.0

sheet, gap, fields = sys.argv[1], sys.argv[2], sys.argv[3:]
doc = json.loads(subprocess.run([sheet, "--json", *fields], capture_output=True).stdout)


def field(name):
    return float(doc["fields"][name].replace(",", ".") or 0)


def label(name):
    return doc["labels"][name]["value"]  # the exact stored double


faulted = doc["fault"] is not None

Lc, Dc = label("nlblCylLen") / 1000, field("nioCylDia") / 1000
f_mhz, bw_khz = field("nioFreq"), field("nioMeasBW")
xc, eta = label("nlblXc"), label("nCalcEffPerCent") / 100
g = (field("nioCylDia") if gap == "-" else float(gap)) / 1000

length_ok = not faulted and Lc > 0
size_ok = length_ok and Dc >= 0 and 0 <= g <= 10
f_ok, bw_ok, eta_ok = f_mhz > 0, bw_khz > 0, not faulted and eta > 0


def height_for(q):
    """The real root of q x^3 - x^2 - 1 = 0 by Cardano: x = t + 1/(3q) with
    t^3 + p t + r = 0, taking the cube root on the side that does not cancel."""
    p = -1 / (3 * q * q)
    r = -2 / (27 * q**3) - 1 / q
    w = -r / 2 + math.copysign(math.sqrt((r / 2) ** 2 + (p / 3) ** 3), -r / 2)
    u = math.copysign(abs(w) ** (1 / 3), w)
    return u - p / (3 * u) + 1 / (3 * q)


k = 2 * math.pi * f_mhz * 1e6 / C
out = {}
radius = math.hypot(Lc + g / 2, Dc / 2) if size_ok else None
out["enclosing_radius_m"] = radius
ka = k * radius if radius is not None and f_ok else None
out["ka"] = ka
q_chu = 1 / ka**3 + 1 / ka if ka else None
out["chu_q"] = q_chu
q_m = (f_mhz * 1000) / (math.sqrt(2) * bw_khz) if f_ok and bw_ok else None
out["measured_q"] = q_m
out["efficiency_max_percent"] = 100 * min(1, q_m / q_chu) if q_m and q_chu else None
out["bandwidth_max_kHz"] = (
    (f_mhz * 1000) / (math.sqrt(2) * eta * q_chu) if q_chu and eta_ok else None
)
out["height_needed_m"] = 2 * height_for(q_m / eta) / k if q_m and eta_ok else None
h = 2 * Lc + g
wl = C / (f_mhz * 1e6) if f_ok else None
rr_ok = length_ok and 0 <= g <= 10 and f_ok
out["rr_short_dipole_triangular_ohm"] = 20 * math.pi**2 * (h / wl) ** 2 if rr_ok else None
out["rr_short_dipole_uniform_ohm"] = 80 * math.pi**2 * (h / wl) ** 2 if rr_ok else None
out["total_resistance_ohm"] = xc / q_m if q_m and not faulted else None
for name, v in out.items():
    print(f"{name} {'reason' if v is None else format(v, '.17g')}")
