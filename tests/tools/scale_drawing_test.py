#!/usr/bin/env python3
"""The drawing from `dorvane-sheet --svg`, parsed as XML: what it may not
hold (style, script, external references), the sheet's texts as dimension
texts, and every part to one scale, measured from the parsed shapes against
the sizes the sheet report gives for the same design.

usage: scale_drawing_test.py DORVANE_SHEET
"""
import json
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

SHEET = sys.argv.pop(1)
SVG = "{http://www.w3.org/2000/svg}"

DESIGNS = {
    "default": [],
    "four-diameters": [
        "nioCylDia=60",
        "nioTuneCoilDia=40",
        "nioPhasingCoilDia=70",
        "nioSourceCoilDia=30",
    ],
    # thick wire at a wide pitch on a short, fat cylinder: another scale
    "short-cylinder-thick-wire": [
        "nioFaktor=3",
        "nioCylDia=120",
        "nWireDia=4",
        "nSpacing=6",
        "nioFreq=3,6",
    ],
}


def run(args):
    return subprocess.run([SHEET, *args], capture_output=True, check=False)


def sheet_of(fields):
    doc = json.loads(run(["--json", *fields]).stdout)
    texts = dict(doc["fields"])
    texts.update({k: v["text"] for k, v in doc["labels"].items()})
    values = {k: v["value"] for k, v in doc["labels"].items()}
    values.update({k: float(v.replace(",", ".")) for k, v in doc["fields"].items()})
    return texts, values


def drawing(fields):
    out = run(["--svg", *fields]).stdout
    return ET.fromstring(out)


def by_id(root, ident):
    found = [e for e in root.iter() if e.get("id") == ident]
    assert len(found) == 1, f"{ident}: {len(found)} elements"
    return found[0]


def box(element):
    """(x, y, width, height) of a rect or circle."""
    if element.tag == SVG + "circle":
        r = float(element.get("r"))
        return float(element.get("cx")) - r, float(element.get("cy")) - r, 2 * r, 2 * r
    return tuple(float(element.get(a)) for a in ("x", "y", "width", "height"))


def texts_of(root):
    return ["".join(t.itertext()) for t in root.iter(SVG + "text")]


class ScaleDrawing(unittest.TestCase):
    def test_document_holds_no_style_script_or_reference(self):
        for name, fields in DESIGNS.items():
            with self.subTest(name):
                root = drawing(fields)
                self.assertEqual(root.tag, SVG + "svg")
                self.assertEqual(root.get("version"), "1.1")
                self.assertEqual([c.tag for c in root][:2], [SVG + "title", SVG + "desc"])
                self.assertIn("not to scale", root.find(SVG + "desc").text)
                for e in root.iter():
                    self.assertNotIn(
                        e.tag,
                        (
                            SVG + "style",
                            SVG + "script",
                            SVG + "image",
                            SVG + "use",
                            SVG + "foreignObject",
                        ),
                    )
                    for attr in e.attrib:
                        self.assertNotEqual(attr, "style")
                        self.assertFalse(attr.startswith("on"), attr)
                        self.assertNotIn("href", attr)

    def test_dimension_texts_are_the_sheets(self):
        for name, fields in DESIGNS.items():
            with self.subTest(name):
                t, _ = sheet_of(fields)

                def pair(mm, inch):
                    return f"{t[mm]} mm / {t[inch]} inch"

                expected = [
                    pair("nioCylDia", "nioCylDiaIn"),
                    pair("nlblCylLen", "nlblCylLenIn"),
                    pair("nioTuneCoilDia", "nioTuneCoilDiaIn"),
                    pair("nCoilLength", "nCoilLengthIn"),
                    pair("nioPhasingCoilDia", "nioPhasingCoilDiaIn"),
                    pair("nioSourceCoilDia", "nioSourceCoilDiaIn"),
                    "Cylinder diameter " + pair("nioCylDia", "nioCylDiaIn"),
                    "Cylinder length " + pair("nlblCylLen", "nlblCylLenIn"),
                    f"Number of turns {t['nTurns']}, Spacing " + pair("nSpacing", "nioSpacingIn"),
                    "Wire diameter " + pair("nWireDia", "nioWireDiaIn"),
                    "Wire length " + pair("nWireLength", "nWireLengthIn"),
                    f"Phasing coil turns {t['nPhasingCoilTurns']}",
                    "Wire length " + pair("nWireLenPhasingCoil", "nWireLenPhasingCoilIn"),
                    f"Coil turns {t['nSourceCoilTurns']}, Wire diameter "
                    + pair("nWireDia", "nioWireDiaIn"),
                    f"Required L {t['nSourceCoilL']} uH",
                    "Wire length " + pair("nSourceCoilLen", "nSourceCoilLenIn"),
                ]
                shown = texts_of(drawing(fields))
                for text in expected:
                    self.assertIn(text, shown)

    def test_every_part_is_drawn_to_one_scale(self):
        for name, fields in DESIGNS.items():
            with self.subTest(name):
                _, v = sheet_of(fields)
                root = drawing(fields)
                # (element id, drawn width in mm, drawn height in mm)
                parts = [
                    ("cylinder-1-body", v["nioCylDia"], v["nlblCylLen"]),
                    ("cylinder-2-body", v["nioCylDia"], v["nlblCylLen"]),
                    ("tuning-coil-body", v["nCoilLength"], v["nioTuneCoilDia"]),
                    ("phasing-coil-body", v["nioPhasingCoilDia"], v["nioPhasingCoilDia"]),
                    (
                        "source-coil-body",
                        v["nSourceCoilTurns"] * v["nWireDia"],
                        v["nioSourceCoilDia"],
                    ),
                ]
                boxes = {ident: box(by_id(root, ident)) for ident, _, _ in parts}
                scales = []
                for ident, w_mm, h_mm in parts:
                    _, _, w, h = boxes[ident]
                    scales += [(ident + " width", w / w_mm), (ident + " height", h / h_mm)]
                k = scales[0][1]
                for what, scale in scales:
                    self.assertAlmostEqual(scale / k, 1, delta=2e-3, msg=what)

                # each turn a stroke of the wire's width, as many as the sheet shows
                turns = list(by_id(root, "tuning-coil-turns").iter(SVG + "line"))
                self.assertEqual(len(turns), round(v["nTurns"]))
                self.assertAlmostEqual(
                    float(turns[0].get("stroke-width")), v["nWireDia"] * k, delta=2e-3
                )

                # the parts sheet: each part on the paper, none over another
                W, H = float(root.get("width")), float(root.get("height"))
                self.assertEqual(root.get("viewBox"), f"0 0 {W:.3f} {H:.3f}")
                placed = list(boxes.values())
                for i, (x, y, w, h) in enumerate(placed):
                    self.assertTrue(0 <= x and x + w <= W and 0 <= y and y + h <= H, parts[i][0])
                    for x2, y2, w2, h2 in placed[i + 1 :]:
                        self.assertTrue(
                            x + w <= x2 or x2 + w2 <= x or y + h <= y2 or y2 + h2 <= y, parts[i][0]
                        )

                # the scale bar says how long it is
                bar = by_id(root, "scale-bar")
                first = next(bar.iter(SVG + "line"))
                length = abs(float(first.get("x2")) - float(first.get("x1")))
                label = "".join(next(bar.iter(SVG + "text")).itertext())
                mm = float(label.split(" mm")[0])
                self.assertAlmostEqual(length / mm, k, delta=k * 2e-3)
                # in the form of the field texts beside it: "40.00 mm", never "40 mm"
                self.assertEqual(label, f"{mm:.2f} mm / {mm / 25.4:.3f} inch")

    def test_texts_no_field_holds_draw_nothing(self):
        # markup characters, a control character and bytes that are no UTF-8
        # are no field's text: refused in one line, nothing drawn (the
        # drawing's escaping of such texts is tested in the model)
        r = run(["--svg", b"nioCylDia=5<&>\"'\x01\xff"])
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stdout, b"")
        self.assertTrue(
            r.stderr.startswith(b"dorvane-sheet: nioCylDia cannot take '5<&>"), r.stderr
        )

    def test_sheet_whose_pass_faulted_before_a_part_is_not_drawn(self):
        r = run(["--svg", "nioFreq=0"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout, b"", "no drawing of parts that were not calculated")
        self.assertEqual(
            r.stderr.decode(),
            "dorvane-sheet: not drawn: Floating point division by zero. The tuning coil, "
            "phasing coil and source coil were not calculated.\n"
            "fault: Floating point division by zero.\n",
        )
        doc = json.loads(run(["--svg", "--json", "nioFreq=0"]).stdout)
        self.assertIsNone(doc["svg"])
        self.assertEqual(doc["not_calculated"], ["tuning coil", "phasing coil", "source coil"])
        self.assertEqual(doc["fault"], "Floating point division by zero.")

    def test_fault_after_every_drawn_part_still_draws(self):
        # the efficiency evaluation faults; the drawing shows none of its results
        r = run(["--svg", "nioMeasBW=0"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.decode(), "fault: Floating point division by zero.\n")
        root = ET.fromstring(r.stdout)
        by_id(root, "tuning-coil-body")
        by_id(root, "source-coil-body")

    def test_each_part_lists_the_results_it_shows(self):
        # a design whose pass stops at each step in turn: every part that
        # shows a result the pass did not reach is named, and only those
        rows = {
            # the cylinder length, the first result, overflows
            "huge-factor": (
                ["nioFaktor=1" + "0" * 307],
                ["cylinders", "tuning coil", "phasing coil", "source coil"],
            ),
            "zero-frequency": (["nioFreq=0"], ["tuning coil", "phasing coil", "source coil"]),
            # the phasing coil's turns divide by its diameter
            "zero-phasing-coil": (["nioPhasingCoilDia=0"], ["phasing coil", "source coil"]),
            # the source coil's turns divide by its diameter squared
            "zero-source-coil": (["nioSourceCoilDia=0"], ["source coil"]),
            "clean": ([], None),
        }
        for name, (fields, parts) in rows.items():
            with self.subTest(name):
                doc = json.loads(run(["--svg", "--json", *fields]).stdout)
                self.assertEqual(doc.get("not_calculated"), parts)


if __name__ == "__main__":
    unittest.main()
