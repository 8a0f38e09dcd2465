#!/usr/bin/env python3
"""Writes the one-file page. The groups, fields and labels are laid out here,
at build time, from the model's own layout (asked of the built module by
ask-model.cjs), so the browser parses them with the page instead of building them in
script. The module's WebAssembly goes in as deflated base64 data, inflated by the
browser's own inflater (one written in script took longer, cold, than the rest
of the start); its glue and the catalogs deflated the same way, inflated and
run (or read) by the boot script; the page script inline; the scripts of the section under the sheet as deflated data
too, run later by the boot script; what the boot script runs is allowed by
the policy through the hash of its text. The default design's texts are
written into the sheet (prefill.py).

usage: inline.py page.html page.css shared.js boot.js page.js dorvane-model.js
           answers.json out.html builder.js builder.css uPlot.iife.min.js
           uPlot.min.css dorvane-nec2c.js engine.js language.js
"""
import base64
import hashlib
import html
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogs  # noqa: E402  (beside this script)
import model_answers  # noqa: E402
import parts  # noqa: E402
from prefill import prefilled  # noqa: E402

page_html, css, shared, boot, js, model, answers_json, out = sys.argv[1:9]
# The section under the sheet (its shared part, which names the others) and
# the chart library it draws with.
builder_js, builder_css, uplot_js, uplot_css = sys.argv[9:13]
wasm = os.path.splitext(model)[0] + '.wasm'
# The second opinion's NEC-2 engine and the worker script that runs it, as
# data the builder's script hands to a worker made from a blob; listed by its
# hash too, since printing runs it in the page to finish a pending opinion.
nec2c_js, engine_js = sys.argv[13:15]
nec2c_wasm = os.path.splitext(nec2c_js)[0] + '.wasm'
# the script that shows the page in the reader's language
language_js = sys.argv[15]

answers = model_answers.read(answers_json)
layout = answers['layout']


def clusters(values, tolerance):
    """Index of each value's cluster: values within `tolerance` of a cluster's start join it."""
    starts = []
    for v in sorted(set(values)):
        if not starts or v - starts[-1] > tolerance:
            starts.append(v)
    return lambda v: sum(1 for s in starts if v >= s) - 1


def json_attribute(value):
    """A JSON value as a quoted attribute value: in single quotes, so its many
    double quotes stay as they are rather than each becoming &quot;."""
    text = json.dumps(value, ensure_ascii=False, separators=(',', ':'))
    return "'" + html.escape(text, quote=False).replace("'", '&#x27;') + "'"


def sheet_markup():
    """Each group a fieldset; inside, entries on the window's rows and columns:
    tops within a few pixels share a row, lefts within 50 a column. Where each
    entry sits in every width class goes into the stylesheet (sheet_style), as
    one class per entry, so the markup carries no style attributes. An entry
    the second opinion answers gets a line of its own right under it, a grid
    row that holds its room from the first frame in every width class."""
    entries = [dict(e, kind='field') for e in layout['fields']] + [
        dict(e, kind='label') for e in layout['labels']
    ]
    beside = set(answers['beside']['labels'])
    hint = answers['beside']['hint']
    beside.add(hint['field'])
    parts, rules = [], []
    for g in sorted(layout['groups'], key=lambda g: (g['top'], g['left'])):
        own = [e for e in entries if e['group'] == g['name']]
        row_of = clusters([e['y'] for e in own], 6)
        col_of = clusters([e['x'] for e in own], 50)
        cols = max(col_of(e['x']) for e in own) + 1
        rows = max(row_of(e['y']) for e in own) + 1
        half_cols = min(cols, 2)
        wide = ' class="wide"' if g['wide'] else ''
        rules.append(f'#{g["name"]}{{--cols:{cols};--half-cols:{half_cols}}}')
        parts.append(
            f'<fieldset id="{g["name"]}"{wide}>' f'<legend>{html.escape(g["caption"])}</legend>'
        )
        own.sort(key=lambda e: (row_of(e['y']), e['x']))
        # The window's rows and the two-a-row arrangement's, and which of them
        # hold a line beside an entry: each such row is followed by one more.
        at = {}
        for line, e in enumerate(own, 1):
            row, col = row_of(e['y']) + 1, col_of(e['x'])
            half_row, half_col = row + (col // 2) * rows, col % 2
            at[e['id']] = (row, col, half_row, half_col, line)
        lined_rows = {at[i][0] for i in at if i in beside}
        lined_half_rows = {at[i][2] for i in at if i in beside}
        lined_lines = {at[i][4] for i in at if i in beside}

        def track(n, lined):
            return n + sum(1 for m in lined if m < n)

        for e in own:
            row, col, half_row, half_col, line = at[e['id']]
            # Two entries a row: the window's third and fourth columns go
            # under its first two.
            place = f'at-{e["id"]}'
            row, half_row = track(row, lined_rows), track(half_row, lined_half_rows)
            one = track(line, lined_lines)
            rules.append(
                f'.{place}{{--row:{row};--cap:{3 * col + 1};--box:{3 * col + 2};--unit:{3 * col + 3};'
                f'--half-row:{half_row};--half-cap:{3 * half_col + 1};--half-box:{3 * half_col + 2};'
                f'--half-unit:{3 * half_col + 3};--line:{one};--cap-line:{2 * one - 1};--box-line:{2 * one}'
                + (f';--w:{e["box"]}' if e['kind'] == 'label' else '')
                + (
                    f';--beside-row:{row + 1};--beside-half-row:{half_row + 1};'
                    f'--beside-line:{one + 1};--beside-cap-line:{2 * one + 1}'
                    if e['id'] in beside
                    else ''
                )
                + '}'
            )
            # the spoken name in English, and as the message the page words it from
            ident, name = html.escape(e['id']), html.escape(catalogs.english(e['spoken']))
            spoken = json_attribute(e['spoken'])
            if e['kind'] == 'field':
                parts.append(
                    f'<label class="cap {place}" for="{ident}" aria-hidden="true">{html.escape(e["left"])}</label>'
                    f'<input class="box {place}" id="{ident}" type="text" inputmode="decimal" autocomplete="off"'
                    f' spellcheck="false" autocorrect="off" autocapitalize="off" enterkeyhint="next" aria-label="{name}"'
                    f' aria-describedby="help_{ident}" data-help="help_{ident}"'
                    f' data-spoken={spoken} data-index="{e["index"]}"{" data-exit" if e["exit"] else ""}>'
                )
            else:
                # read with the second opinion's line under it, where it has one
                said = (
                    f' aria-describedby="beside_{ident}" data-beside="beside_{ident}"'
                    if e['id'] in beside
                    else ''
                )
                parts.append(
                    f'<span class="cap {place}" aria-hidden="true">{html.escape(e["left"])}</span>'
                    f'<output class="box {place}" id="{ident}" aria-live="off" aria-label="{name}"'
                    f' data-spoken={spoken} data-index="{e["index"]}"{said}></output>'
                )
            parts.append(
                f'<span class="unit {place}" aria-hidden="true">{html.escape(e["right"])}</span>'
            )
            if e['id'] == hint['field']:
                message = html.escape(json.dumps(hint['line'], ensure_ascii=False, separators=(',', ':')))
                parts.append(
                    f'<p class="beside {place}" id="beside_{ident}" data-message="{message}">'
                    f'{html.escape(catalogs.english(hint["line"]), quote=False)}</p>'
                )
            elif e['id'] in beside:
                # filled by the second opinion once it has run
                parts.append(f'<p class="beside {place}" id="beside_{ident}"></p>')
        parts.append('</fieldset>')
    return ''.join(parts), '\n'.join(rules)


def field_help_markup():
    """Every field's explanation, each the description of its field, in the
    room above the sheet: the page shows the focused field's and keeps the
    room of the longest from its first frame. Written in English; each
    carries its message, which language.js words in the reader's language."""
    parts = []
    for e in layout['fields']:
        help = answers['help'][e['index']]
        parts.append(
            f'<p id="help_{html.escape(e["id"])}" data-message={json_attribute(help)}>'
            f'{html.escape(catalogs.english(help), quote=False)}</p>'
        )
    return ''.join(parts)


def advice_markup():
    """The line under a report, and beside it every line it may say, unseen:
    their one cell is as tall as the longest at the page's width and in its
    language from the first frame, so a line coming up moves nothing."""
    parts = ['<p id="advice" hidden></p>']
    for message in answers['advice']:
        packed = html.escape(json.dumps(message, ensure_ascii=False, separators=(',', ':')))
        parts.append(
            f'<p class="advice-room" aria-hidden="true" data-message="{packed}">'
            f'{html.escape(catalogs.english(message), quote=False)}</p>'
        )
    return ''.join(parts)


def deflated(data):
    """Raw deflate, as DecompressionStream('deflate-raw') reads it, in base64.
    Packed by zopfli, whose deflate streams are a twentieth smaller than
    zlib's best: the page must stay small with its NEC-2 engine."""
    # zopfli reads a file of known size, not a pipe
    with tempfile.NamedTemporaryFile() as raw:
        raw.write(data)
        raw.flush()
        packed = subprocess.run(
            ['zopfli', '--deflate', '-c', raw.name], check=True, capture_output=True
        ).stdout
    return base64.b64encode(packed).decode('ascii')


def script_text(path, text=None):
    text = open(path, encoding='utf-8').read() if text is None else text
    # A script may not contain its own end tag.
    if '</script' in text.lower():
        sys.exit(f'inline.py: {path} contains </script')
    return text


# Scripts the page inserts as it runs, each with its text as the policy's hash sees it.
later_scripts = {
    '@UPLOT@': script_text(uplot_js),
    '@BUILDER@': script_text(builder_js, parts.joined(builder_js)),
    '@ENGINE@': script_text(nec2c_js) + '\n' + script_text(engine_js),
}
# The module's glue goes in deflated, in a data block the boot script inflates
# and runs (at once for a link, after the first paint for the default design).
model_glue = script_text(model)

page = open(page_html, encoding='utf-8').read()
sheet, sheet_style = sheet_markup()
parts = {
    '/*@STYLE@*/': open(css, encoding='utf-8').read()
    + '\n/* Where each entry sits. */\n'
    + sheet_style
    + '\n',
    '<!--@SHEET@-->': sheet,
    '<!--@FIELD_HELP@-->': field_help_markup(),
    '<!--@ADVICE@-->': advice_markup(),
    # the constants the page's script shares with the model
    '@PAGE@': html.escape(json.dumps(layout['page'], separators=(',', ':')), quote=True),
    '@WASM@': deflated(open(wasm, 'rb').read()),
    '@MODEL@': deflated(model_glue.encode('utf-8')),
    # the helpers every later script uses, ahead of the boot script
    '/*@BOOT@*/': catalogs.index_script()
    + open(shared, encoding='utf-8').read()
    + '\n'
    + open(boot, encoding='utf-8').read(),
    '/*@SCRIPT@*/': open(js, encoding='utf-8').read(),
    # the script that shows the page in the reader's language; the catalogs
    # it reads are packed, and the languages' names and start-up messages
    # are ahead of the boot script, which unpacks the chosen catalog
    '/*@LANGUAGE@*/': open(language_js, encoding='utf-8').read(),
    '@CATALOGS@': deflated(catalogs.packed()),
    '/*@UPLOT_STYLE@*/': open(uplot_css, encoding='utf-8').read(),
    '/*@BUILDER_STYLE@*/': open(builder_css, encoding='utf-8').read(),
    **{marker: deflated(text.encode('utf-8')) for marker, text in later_scripts.items()},
    '@NEC2C_WASM@': deflated(open(nec2c_wasm, 'rb').read()),
}
for marker, text in parts.items():
    if page.count(marker) != 1:
        sys.exit(f'inline.py: {marker} must appear once in {page_html}')
    # A script may not contain its own end tag.
    if marker.startswith('/*@') and marker != '/*@STYLE@*/' and '</script' in text.lower():
        sys.exit(f'inline.py: {marker} contains </script')
    page = page.replace(marker, text)


def sha256_source(text):
    return f"'sha256-{base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode('ascii')}'"


def csp_hashes(tag, runs, later=()):
    """The policy's sources for every inline <tag> of the written page that
    `runs` says the browser would run, and for the texts `later` inserted by
    script: each by the sha256 of its text."""
    sources = [
        sha256_source(body)
        for attrs, body in re.findall(rf'<{tag}(\s[^>]*)?>(.*?)</{tag}>', page, re.S | re.I)
        if runs(attrs or '')
    ]
    sources += [sha256_source(text) for text in later]
    return ' '.join(sources) or "'none'"


# Data blocks (the WebAssembly) are never run; scripts without a type are.
def runs_script(attrs):
    kind = re.search(r'\btype\s*=\s*["\']?([^"\'\s>]+)', attrs, re.I)
    return 'src=' not in attrs.lower() and (
        not kind or kind.group(1).lower() in ('text/javascript', 'module')
    )


for marker, sources in (
    ('@SCRIPT_HASHES@', csp_hashes('script', runs_script, [*later_scripts.values(), model_glue])),
    ('@STYLE_HASHES@', csp_hashes('style', lambda attrs: True)),
):
    if page.count(marker) != 1:
        sys.exit(f'inline.py: {marker} must appear once in {page_html}')
    page = page.replace(marker, sources)
# The default design's texts in the sheet, for a first paint without the model.
page = prefilled(page, answers['design'])
open(out, 'w', encoding='utf-8').write(page)
