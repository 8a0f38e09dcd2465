"""The default design's texts written into the page when it is built, as the
model gives them (asked of the built module under Node), so that a page
opened without a link shows the whole sheet in its first paint without
waiting for the model to start. The page script starts the model after that
paint and finds every field and label already holding its text."""
import html
import json
import re
import subprocess
import sys

import catalogs


def default_design(model_js, wasm):
    """What the page script shows for a link-less address: each field's and
    label's text by sheet index, the tab's title, and whatever else opening
    the design wrote (which must be nothing a prefilled page lacks)."""
    script = (
        'const [js, wasm] = process.argv.slice(1);'
        'require(js)({ wasmBinary: require("fs").readFileSync(wasm) }).then(M => {'
        ' M._dv_reset(); M.ccall("dv_open", null, ["string"], [""]);'
        ' const written = M.UTF8ToString(M._dv_take_written());'
        ' const layout = JSON.parse(M.UTF8ToString(M._dv_layout()));'
        ' const texts = (n, of) => Array.from({ length: n }, (_, i) => M.UTF8ToString(of(i)));'
        ' process.stdout.write(JSON.stringify({ written,'
        '  fields: texts(layout.fields.length, M._dv_field_text), labels: texts(layout.labels.length, M._dv_label_text),'
        '  title: M.UTF8ToString(M._dv_title()), notice: M.UTF8ToString(M._dv_link_notice()) })); })'
    )
    return json.loads(
        subprocess.run(
            ['node', '-e', script, model_js, wasm], check=True, capture_output=True, text=True
        ).stdout
    )


def prefilled(page, model_js, wasm):
    """The page with the default design in its fields, labels and title."""
    design = default_design(model_js, wasm)
    # Only field and label texts can be written ahead: a status line, a mark or
    # a notice on the default design would need the page script to show it.
    others = [line for line in design['written'].split('\n') if line and line[0] not in 'fl']
    if others or json.loads(design['notice']):
        sys.exit(
            f'prefill.py: opening the default design writes more than texts: {others} {design["notice"]!r}'
        )

    def field(m):
        i = int(m.group(2))
        return f'{m.group(1)} value="{html.escape(design["fields"][i], quote=True)}"'

    def label(m):
        return f'{m.group(1)}{html.escape(design["labels"][int(m.group(2))], quote=False)}</output>'

    page, fields = re.subn(r'(<input [^>]*?data-index="(\d+)")', field, page)
    page, labels = re.subn(r'(<output [^>]*?data-index="(\d+)"[^>]*>)</output>', label, page)
    page, titles = re.subn(
        r'<title>[^<]*</title>',
        lambda m: f'<title>{html.escape(catalogs.english(json.loads(design["title"])))}</title>',
        page,
    )
    if (fields, labels, titles) != (len(design['fields']), len(design['labels']), 1):
        sys.exit(f'prefill.py: {fields} fields, {labels} labels and {titles} titles found to fill')
    # The boot script knows from this, in the head, that the sheet it is
    # about to be given shows the default design.
    page, marked = re.subn(r'<html\b', '<html data-prefilled', page, count=1)
    if marked != 1:
        sys.exit('prefill.py: no html element to mark')
    return page
