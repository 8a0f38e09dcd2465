#!/usr/bin/env python3
"""Golden values for the stress figures, computed apart from the program.

Reads the stored doubles the report tool prints for a design and works the
four figures in 50-digit decimal arithmetic:
  I = sqrt(P / (Rr + Rl)), V = I * 2 pi f 1e6 L 1e-6, Vc = I Xc, Pc = I^2 Rl.
Prints each as %.17g.

usage: golden_stress.py DORVANE_SHEET POWER_W [NAME=TEXT ...]
"""
import json
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 50
PI = Decimal("3.14159265358979323846264338327950288419716939937510")

sheet, power, fields = sys.argv[1], Decimal(sys.argv[2]), sys.argv[3:]
doc = json.loads(subprocess.run([sheet, "--json", *fields], capture_output=True).stdout)
label = lambda name: Decimal(doc["labels"][name]["value"])  # the exact stored double
freq = Decimal(float(doc["fields"]["nioFreq"].replace(",", ".")))
Rr, Rl, L, Xc = label("nRR"), label("nRFRes"), label("nlblCoilL"), label("nlblXc")
for name in ("nRR", "nRFRes", "nlblCoilL", "nlblXc"):
    print(f"{name} = {float(label(name)).hex()}")
I = (power / (Rr + Rl)).sqrt()
for name, v in (
    ("current_A", I),
    ("coil_voltage_V", I * 2 * PI * freq * L),
    ("cylinder_voltage_V", I * Xc),
    ("coil_loss_W", I * I * Rl),
):
    print(f"{name} {float(v):.17g}")
