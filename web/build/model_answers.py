"""What the page's build needs of the built model (its layout and the
default design's texts), asked of it in one run under Node by
ask-model.cjs: read from the file the build wrote, or asked afresh."""
import json
import os
import subprocess

asker = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'ask-model.cjs')


def read(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def asked(model_js):
    """The answers of the built model dorvane-model.js (its .wasm beside it)."""
    return json.loads(
        subprocess.run(
            ['node', asker, os.path.abspath(model_js)], check=True, capture_output=True, text=True
        ).stdout
    )
