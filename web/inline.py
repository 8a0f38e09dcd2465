#!/usr/bin/env python3
"""Writes the one-file page: the markup with its style, the model's module
and the page script put in place of their markers.

usage: inline.py page.html page.css page.js dorvane-model.js out.html
"""
import sys

html, css, js, model, out = sys.argv[1:6]
page = open(html, encoding='utf-8').read()
parts = {
    '/*@STYLE@*/': open(css, encoding='utf-8').read(),
    '/*@MODEL@*/': open(model, encoding='utf-8').read(),
    '/*@SCRIPT@*/': open(js, encoding='utf-8').read(),
}
for marker, text in parts.items():
    if page.count(marker) != 1:
        sys.exit(f'inline.py: {marker} must appear once in {html}')
    # A script may not contain its own end tag.
    if marker != '/*@STYLE@*/' and '</script' in text.lower():
        sys.exit(f'inline.py: {marker} contains </script')
    page = page.replace(marker, text)
open(out, 'w', encoding='utf-8').write(page)
