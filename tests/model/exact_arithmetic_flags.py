#!/usr/bin/env python3
"""Fails unless every model source in the compilation database is compiled
with the exact floating-point flags, and every model source is in it.

usage: exact_arithmetic_flags.py COMPILE_COMMANDS_JSON MODEL_FOLDER
"""
import json
import pathlib
import shlex
import sys

REQUIRED = ("-ffp-contract=off", "-fno-fast-math")


def main(database: str, model_folder: str) -> int:
    model = pathlib.Path(model_folder).resolve()
    compiled = {}
    for entry in json.loads(pathlib.Path(database).read_text()):
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if model in source.parents:
            words = entry.get("arguments") or shlex.split(entry["command"])
            compiled[source] = words
    faults = []
    for source in sorted(model.rglob("*.cpp")):
        words = compiled.get(source)
        if words is None:
            faults.append(f"{source.relative_to(model)}: not in the compilation database")
            continue
        missing = [flag for flag in REQUIRED if flag not in words]
        if missing:
            faults.append(f"{source.relative_to(model)}: compiled without {' '.join(missing)}")
    for line in faults:
        print(line)
    print(f"{len(compiled)} model sources checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
