"""The default design's texts written into the page when it is built, as the
model gives them (asked of the built module, ask-model.cjs), so that a page
opened without a link shows the whole sheet in its first paint without
waiting for the model to start. The page script starts the model after that
paint and finds every field and label already holding its text."""
import html
import json
import re
import sys

import catalogs


def prefilled(page, design):
    """The page with the default design (the model's answers' `design`) in its
    fields, labels and title."""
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
