#!/usr/bin/env python3
"""The page's translations: gettext catalogs in po/, one per language, keyed
by the English texts. This module extracts the template (po/dorvane.pot)
from what the model and the page's sources show, checks each catalog against
it, and compiles the catalogs into the script the page is built with.

usage: catalogs.py extract dorvane-model.js out.pot
       catalogs.py check template.pot lang.po...
(inline.py imports page_script.)
"""
import html.parser
import json
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import model_answers  # noqa: E402  (beside this script)
import parts  # noqa: E402

po_dir = os.path.join(here, '..', '..', 'po')
page_dir = os.path.join(here, '..', 'page')
# The page's own words are read from these sources, the builder's script as
# its parts joined.
page_sources = [
    os.path.join(page_dir, name)
    for name in ('page.html', 'page.js', os.path.join('builder', 'builder.js'), 'language.js')
]
builder_js = page_sources[2]
# Messages with a context: the catalog's own settings, not texts of the page.
settings = {
    'language name': 'English',
    'decimal mark': '.',
    'list separator': ', ',
    'sentence separator': ' ',
}


# ---- reading and writing PO ---------------------------------------------------


def unquote(s):
    return json.loads(s) if s.startswith('"') else s


def read_po(path):
    """[(context, msgid, msgstr)], in file order; the header (empty msgid) left out."""
    entries, current, key = [], {}, None

    def flush():
        if current.get('msgid'):
            entries.append((current.get('msgctxt'), current['msgid'], current.get('msgstr', '')))

    with open(path, encoding='utf-8') as f:
        lines = f.readlines()
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        m = re.match(r'(msgctxt|msgid|msgstr)\s+(".*")$', line)
        if m:
            key = m.group(1)
            if key in ('msgctxt', 'msgid') and 'msgstr' in current:
                flush()
                current = {}
            current[key] = unquote(m.group(2))
        elif line.startswith('"') and key:
            current[key] += unquote(line)
        else:
            sys.exit(f'{path}:{number}: cannot read: {line}')
    flush()
    return entries


def quoted(text):
    return json.dumps(text, ensure_ascii=False)


def write_pot(path, entries):
    lines = [
        '# The English texts of the Dorvane page, written by web/build/catalogs.py extract.',
        'msgid ""',
        'msgstr ""',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '',
    ]
    for context, msgid in entries:
        if '%s' in msgid:
            lines.append('#, c-format')
        if context:
            lines.append(f'msgctxt {quoted(context)}')
        lines += [f'msgid {quoted(msgid)}', 'msgstr ""', '']
    open(path, 'w', encoding='utf-8').write('\n'.join(lines))


# ---- what the model and the page show -------------------------------------------


def model_texts(model_js):
    answers = model_answers.asked(model_js)
    got = dict(answers['shown'], layout=answers['layout'])
    texts, layout = [], got['layout']
    for g in layout['groups']:
        texts.append(g['caption'])
    for e in layout['fields'] + layout['labels']:
        texts += [e['left'], e['right']] + e['spoken'].split(', ')
    texts += got['texts']['texts'] + got['texts']['patterns']
    for c in got['bands']['columns']:
        texts += [c['part'], c['caption'], c['unit']]
    for f in got['stress']['figures']:
        texts += [f['caption'], f['unit']]
    texts += [got['refused']['error'], got['power']]
    return texts


class _HtmlTexts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.texts, self.skip = [], 0

    def handle_starttag(self, tag, attrs):
        if tag in ('script', 'style', 'title'):
            self.skip += 1
        for name, value in attrs:
            if name in ('aria-label', 'title') and value and '@' not in value:
                self.texts.append(value)

    def handle_endtag(self, tag):
        if tag in ('script', 'style', 'title'):
            self.skip -= 1

    def handle_data(self, data):
        text = ' '.join(data.split())
        if not self.skip and text:
            self.texts.append(text)


# Literals of the page's scripts that name things rather than say them; and
# the months of the printed date, which other languages have the browser
# write (language.js).
not_words = {
    'Enter',
    '(prefers-color-scheme: dark)',
    'use strict',
    'script, style',
    'status advice %s',
    '%spx %s',
    'January',
    'February',
    'March',
    'April',
    'May',
    'June',
    'July',
    'August',
    'September',
    'October',
    'November',
    'December',
    # class and id lists
    'gapHint gapError',
    'value reason',
}


def script_words(source):
    """The page's words in a script: quoted texts ('...' + '...' joined) and
    template texts (each ${...} a %s) that read as words to a person."""
    found = []
    source = re.sub(r'/\*.*?\*/', '', source, flags=re.S)
    source = re.sub(r'(^|\s)//.*$', '', source, flags=re.M)
    joined = re.sub(r"'\s*\+\s*\n?\s*'", '', source)
    for m in re.finditer(r"'((?:[^'\\\n]|\\.)*)'|`((?:[^`\\]|\\.)*)`", joined):
        text = m.group(1) if m.group(1) is not None else re.sub(r'\$\{[^}]*\}', '%s', m.group(2))
        text = text.replace("\\'", "'")
        if text in not_words or re.search(r'[#\[\]{}=<>\\/]', text):
            continue
        words = re.search(r'(^|\s)[A-Za-z]{2,}', text.replace('%s', ' '))
        if words and (' ' in text.strip() or re.fullmatch(r'[A-Z][a-z]+', text)):
            found.append(text)
    return found


def page_words():
    texts = []
    for name in page_sources:
        source = parts.joined(name) if name == builder_js else open(name, encoding='utf-8').read()
        if name.endswith('.html'):
            parser = _HtmlTexts()
            parser.feed(source)
            texts += parser.texts
        else:
            texts += script_words(source)
    return texts


def template_entries(model_js):
    seen, entries = set(), []
    for context, english in settings.items():
        entries.append((context, english))
    for text in model_texts(model_js) + page_words():
        # numbers and units alike in every language need no entry
        if (
            text
            and text not in seen
            and re.search(r'[A-Za-z]{2,}', text)
            and text not in ('Dorvane',)
        ):
            seen.add(text)
            entries.append((None, text))
    return entries


# ---- checking and compiling ------------------------------------------------------


def placeholders(text):
    """The placeholders in order of their arguments: %s, or %1$s, %2$s."""
    numbered = re.findall(r'%(\d+)\$s', text)
    if numbered:
        return sorted(int(n) for n in numbered)
    return list(range(1, len(re.findall(r'%s', text)) + 1))


def check(template, catalog):
    """Lines saying what is wrong with a catalog; none when it is complete."""
    wanted = {(c, m) for c, m, _ in read_po(template)}
    faults, have = [], set()
    name = os.path.basename(catalog)
    for context, msgid, msgstr in read_po(catalog):
        have.add((context, msgid))
        if (context, msgid) not in wanted:
            faults.append(f'{name}: no longer used: {msgid!r}')
        elif not msgstr:
            faults.append(f'{name}: not translated: {msgid!r}')
        elif placeholders(msgid) != placeholders(msgstr):
            faults.append(f'{name}: placeholders differ from the English: {msgid!r} -> {msgstr!r}')
    for context, msgid in sorted(wanted - have, key=str):
        faults.append(f'{name}: missing: {msgid!r}')
    return faults


def compiled():
    """{code: {name, decimal, list, sentence, messages}} for English and every catalog."""
    languages = {
        'en': {'name': 'English', 'decimal': '.', 'list': ', ', 'sentence': ' ', 'messages': {}}
    }
    for file in sorted(os.listdir(po_dir)):
        if not file.endswith('.po'):
            continue
        own = {}
        messages = {}
        for context, msgid, msgstr in read_po(os.path.join(po_dir, file)):
            if context in settings:
                own[context] = msgstr
            elif msgstr:
                messages[msgid] = msgstr
        languages[file[:-3]] = {
            'name': own['language name'],
            'decimal': own['decimal mark'],
            'list': own['list separator'],
            'sentence': own['sentence separator'],
            'messages': messages,
        }
    return languages


def page_script(language_js):
    """The page's language script with the catalogs it reads ahead of it."""
    data = json.dumps(compiled(), ensure_ascii=False, separators=(',', ':'), sort_keys=True)
    # The script may not hold its own end tag; JSON may escape the slash.
    data = data.replace('</', '<\\/')
    return f'const dorvaneCatalogs = {data};\n' + open(language_js, encoding='utf-8').read()


def catalog_files():
    return [os.path.join(po_dir, f) for f in sorted(os.listdir(po_dir)) if f.endswith('.po')]


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'extract':
        write_pot(sys.argv[3], template_entries(sys.argv[2]))
    elif len(sys.argv) >= 3 and sys.argv[1] == 'check':
        faults = [f for po in sys.argv[3:] or catalog_files() for f in check(sys.argv[2], po)]
        print('\n'.join(faults) or 'every catalog is complete')
        sys.exit(1 if faults else 0)
    else:
        sys.exit(__doc__)
