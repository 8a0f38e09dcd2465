"""Every one-port Touchstone file Debian's scikit-rf ships, read by the
report tool (--analyser FILE --csv) and by scikit-rf: the frequencies and
impedances must agree to 1e-9."""

import csv
import io
import pathlib
import subprocess
import sys
import warnings

import numpy

# scikit-rf 0.15 still names numpy.complex, which numpy 1.24 dropped.
numpy.complex = complex
warnings.simplefilter("ignore")
import skrf  # noqa: E402

TOLERANCE = 1e-9


def close(ours, theirs):
    return abs(ours - theirs) <= TOLERANCE * max(1.0, abs(theirs))


def our_points(tool, path):
    run = subprocess.run([tool, "--analyser", str(path), "--csv"], capture_output=True, text=True)
    if run.returncode == 2:
        raise AssertionError(f"{path}: refused: {run.stderr.strip()}")
    rows = list(csv.DictReader(io.StringIO(run.stdout)))
    return rows


def their_impedances(path):
    """scikit-rf's impedances, and a note when they are not its Network's.

    HFSS writes each point's port impedance in a comment ("! Port
    Impedance"), and scikit-rf takes it as that point's reference. A
    comment is a comment to the format and to Dorvane: the reference is
    the option line's. There the impedances are scikit-rf's own conversion
    (s2z) of the S it read, against the option line's reference."""
    network = skrf.Network(str(path))
    reference = float(skrf.io.touchstone.Touchstone(str(path)).resistance)
    if numpy.all(network.z0 == reference):
        return network, network.z[:, 0, 0], ""
    z = skrf.network.s2z(network.s, reference)[:, 0, 0]
    return network, z, f" (against the option line's {reference:g} ohm, not HFSS's comments)"


def compare(tool, path):
    network, z, note = their_impedances(path)
    # scikit-rf moves S = ±1 off its singularity by 1e-12 before it
    # converts; there the impedance is 0 or infinite, as ours must be.
    s = network.s[:, 0, 0]
    rows = our_points(tool, path)
    if len(rows) != len(z):
        return [f"{len(rows)} points, scikit-rf has {len(z)}"], note
    faults = []
    for i, row in enumerate(rows):
        hz = float(row["frequency_MHz"]) * 1e6
        if not close(hz, network.f[i]):
            faults.append(f"point {i}: {hz} Hz, scikit-rf {network.f[i]}")
        if s[i] == 1:
            if row["r_ohm"] != "":
                faults.append(f"point {i}: an open circuit, but R {row['r_ohm']}")
            continue
        ours = complex(float(row["r_ohm"]), float(row["x_ohm"]))
        if not close(ours, z[i]):
            faults.append(f"point {i}: {ours} ohm, scikit-rf {z[i]}")
    return faults, note


def main(tool):
    root = pathlib.Path(skrf.__file__).parent
    files = sorted(p for p in root.rglob("*") if p.suffix.lower() in (".s1p", ".ts"))
    failed = False
    checked = 0
    for path in files:
        if path.suffix.lower() == ".ts" and skrf.Network(str(path)).nports != 1:
            continue
        faults, note = compare(tool, path)
        checked += 1
        status = "ok" + note if not faults else "; ".join(faults[:3])
        print(f"{path.relative_to(root)}: {status}")
        failed = failed or bool(faults)
    if checked == 0:
        print("no one-port file found beside scikit-rf")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
