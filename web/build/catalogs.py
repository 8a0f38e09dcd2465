#!/usr/bin/env python3
"""The page's translations: gettext catalogs in po/, one per language, keyed
by the English messages. The messages are marked where they are written
(N_ and NC_ in the model's C++ and the page's scripts) and found there by
xgettext; the page's markup gives its own texts. This module writes the
template (po/dorvane.pot), merges it into the catalogs with msgmerge, checks
them with msgfmt and against the template, and compiles them (read with
polib) into the script the page is built with.

usage: catalogs.py extract out.pot
       catalogs.py update            (template and catalogs in po/)
       catalogs.py check template.pot lang.po...
(inline.py imports index_script, packed and english.)
"""
import glob
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile

try:
    import polib
except ImportError:  # Debian's python3-polib, when another Python runs the build
    sys.path.append('/usr/lib/python3/dist-packages')
    import polib

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, '..', '..'))
page_dir = os.path.join(root, 'web', 'page')
po_dir = os.path.join(root, 'po')
template_file = os.path.join(po_dir, 'dorvane.pot')
# The catalogs' own settings, each a message with its context.
language_name, decimal_mark, digit_group = 'language name', 'decimal mark', 'digit group'
# Marks of a message (model/texts/Marks.h and their twins in the scripts).
keywords = ['--keyword=N_', '--keyword=NC_:1c,2']
# What marks a note for the translators, in the sources and the markup alike.
translator_mark = 'TRANSLATORS:'
xgettext_options = [
    '--from-code=UTF-8',
    f'--add-comments={translator_mark}',
    '--no-location',
    '--sort-output',
]


# ---- the English of a message -------------------------------------------------


def fill(pattern, parts):
    """A pattern's %s in turn, %1$s by number, %% a percent sign."""
    turn = iter(range(len(pattern)))

    def one(m):
        if m.group(0) == '%%':
            return '%'
        k = int(m.group(1)) - 1 if m.group(1) else next(turn)
        return parts[k] if k < len(parts) else ''

    return re.sub(r'%%|%(?:(\d+)\$)?s', one, pattern)


def english(message):
    """A message of the model's JSON in English, as Message::english words it."""
    args = message.get('args')
    if not args:
        return message['id']
    return fill(
        message['id'], [english(a) if 'id' in a else a.get('text', a.get('number')) for a in args]
    )


# ---- what the sources say -------------------------------------------------------


def model_sources():
    files = []
    for pattern in ('model/**/*.h', 'model/**/*.cpp', 'web/**/*.cpp', 'web/**/*.h'):
        files += glob.glob(os.path.join(root, pattern), recursive=True)
    return sorted(os.path.relpath(f, root) for f in files)


def script_sources():
    """The page's scripts, the builder's parts among them."""
    files = glob.glob(os.path.join(page_dir, '*.js')) + glob.glob(os.path.join(page_dir, 'builder', '*.js'))
    return sorted(os.path.relpath(f, root) for f in files)


class _HtmlTexts(html.parser.HTMLParser):
    """The page's markup: each text and each aria-label and title, as
    (context, text, note). A button's own text takes the context "button"; a
    "<!-- TRANSLATORS: ... -->" comment is the note of the text after it, as
    xgettext takes one in the scripts."""

    def __init__(self):
        super().__init__()
        self.texts, self.skip, self.note, self.open = [], 0, None, []

    def _add(self, context, text):
        self.texts.append((context, text, self.note))
        self.note = None

    def handle_starttag(self, tag, attrs):
        if tag in ('script', 'style', 'title'):
            self.skip += 1
        if tag not in void_elements:
            self.open.append(tag)
        for name, value in attrs:
            if name in ('aria-label', 'title') and value and '@' not in value:
                self._add(None, value)

    def handle_endtag(self, tag):
        if tag in ('script', 'style', 'title'):
            self.skip -= 1
        if tag in self.open:
            del self.open[len(self.open) - 1 - self.open[::-1].index(tag) :]

    def handle_comment(self, data):
        text = ' '.join(data.split())
        if text.startswith(translator_mark):
            self.note = text

    def handle_data(self, data):
        text = ' '.join(data.split())
        if not self.skip and text:
            self._add(button_context if self.open and self.open[-1] == 'button' else None, text)


# Elements without an end tag: they never hold a text.
void_elements = {'meta', 'link', 'br', 'img', 'input', 'hr', 'wbr', 'source', 'area', 'base', 'col'}
# The context of a button's text: a command, worded as the language words one.
button_context = 'button'


def markup_template(path):
    parser = _HtmlTexts()
    parser.feed(open(os.path.join(page_dir, 'page.html'), encoding='utf-8').read())
    pot = polib.POFile()
    pot.metadata = {'Content-Type': 'text/plain; charset=UTF-8'}
    seen = {}
    for context, text, note in parser.texts:
        entry = seen.get((context, text))
        if entry is None:
            entry = seen[(context, text)] = polib.POEntry(msgctxt=context, msgid=text, msgstr='')
            pot.append(entry)
        if note:
            entry.comment = '\n'.join(filter(None, [entry.comment, note]))
    pot.save(path)


def extract(out):
    """The template of every message the model and the page hold."""
    with tempfile.TemporaryDirectory() as work:
        model, scripts, markup = (
            os.path.join(work, n) for n in ('model.pot', 'scripts.pot', 'markup.pot')
        )
        run = lambda *a: subprocess.run(a, check=True, cwd=root)  # noqa: E731
        run(
            'xgettext',
            '--language=C++',
            *keywords,
            *xgettext_options,
            '-o',
            model,
            *model_sources(),
        )
        run(
            'xgettext',
            '--language=JavaScript',
            *keywords,
            *xgettext_options,
            '-o',
            scripts,
            *script_sources(),
        )
        markup_template(markup)
        run(
            'msgcat',
            '--use-first',
            '--no-location',
            '--sort-output',
            '-o',
            out,
            model,
            scripts,
            markup,
        )
    # The header xgettext writes holds the time it ran: the template is the same text for the same sources.
    pot = polib.pofile(out)
    for entry in pot:
        entry.comment = notes_as_paragraphs(entry.comment)
    pot.header = 'The English messages of the Dorvane page, written by web/build/catalogs.py extract.'
    pot.metadata = {'Content-Type': 'text/plain; charset=UTF-8'}
    pot.save(out)


def notes_as_paragraphs(comment):
    """A message's notes, each one paragraph: xgettext keeps the source's line
    breaks, which the catalogs' own wrapping would break again mid-line."""
    text = ' '.join(comment.split())
    return '\n'.join(translator_mark + n.rstrip() for n in text.split(translator_mark) if n.strip())


def update():
    extract(template_file)
    for po in catalog_files():
        subprocess.run(
            [
                'msgmerge',
                '--quiet',
                '--update',
                '--backup=none',
                '--no-fuzzy-matching',
                po,
                template_file,
            ],
            check=True,
        )
        # a message gone from the sources leaves the catalog too
        subprocess.run(['msgattrib', '--no-obsolete', '-o', po, po], check=True)


# ---- checking and compiling ------------------------------------------------------


def entries(path):
    """[(context, msgid, msgstr)], in file order; the header and obsolete ones left out."""
    return [(e.msgctxt, e.msgid, e.msgstr) for e in polib.pofile(path) if not e.obsolete]


def placeholders(text):
    """The placeholders in order of their arguments: %s, or %1$s, %2$s."""
    numbered = re.findall(r'%(\d+)\$s', text)
    if numbered:
        return sorted(int(n) for n in numbered)
    return list(range(1, len(re.findall(r'%s', text)) + 1))


def check(template, catalog):
    """Lines saying what is wrong with a catalog; none when it is complete."""
    name = os.path.basename(catalog)
    faults = []
    checked = subprocess.run(
        ['msgfmt', '--check-format', '-o', os.devnull, catalog], capture_output=True, text=True
    )
    if checked.returncode:
        faults.append(f'{name}: msgfmt --check-format: {checked.stderr.strip()}')
    wanted = {(c, m) for c, m, _ in entries(template)}
    have = set()
    for entry in polib.pofile(catalog):
        if entry.obsolete:
            continue
        context, msgid, msgstr = entry.msgctxt, entry.msgid, entry.msgstr
        have.add((context, msgid))
        if (context, msgid) not in wanted:
            faults.append(f'{name}: no longer used: {msgid!r}')
        elif not msgstr:
            faults.append(f'{name}: not translated: {msgid!r}')
        elif 'fuzzy' in entry.flags:
            # msgmerge's guess after the English changed: not yet read by a translator
            faults.append(f'{name}: fuzzy: {msgid!r}')
        elif placeholders(msgid) != placeholders(msgstr):
            faults.append(f'{name}: placeholders differ from the English: {msgid!r} -> {msgstr!r}')
    for context, msgid in sorted(wanted - have, key=str):
        faults.append(f'{name}: missing: {msgid!r}')
    return faults


def unexplained(template):
    """The template's messages that carry no note for the translators."""
    return [
        f'no note for the translators: {e.msgid!r}' + (f' ({e.msgctxt})' if e.msgctxt else '')
        for e in polib.pofile(template)
        if not e.obsolete and translator_mark not in e.comment
    ]


def key(context, msgid):
    """A message's key in the page's catalogs: gettext's context separator."""
    return f'{context}\u0004{msgid}' if context else msgid


def compiled():
    """{code: {name, decimal, group, messages}} for English and every catalog;
    English sentences keep the model's numbers as they are, ungrouped."""
    languages = {'en': {'name': 'English', 'decimal': '.', 'group': '', 'messages': {}}}
    for file in catalog_files():
        messages = {key(c, m): s for c, m, s in entries(file) if s}
        languages[os.path.basename(file)[:-3]] = {
            'name': messages[key(language_name, 'English')],
            'decimal': messages[key(decimal_mark, '.')],
            'group': messages[key(digit_group, ',')],
            'messages': messages,
        }
    return languages


# Messages the page shows when it cannot unpack the rest: they travel with the
# languages' names, outside the packed catalogs.
start_up = 'start-up'


def index_script():
    """The script that names the languages (each its own name, decimal mark,
    digit group and start-up messages), ahead of the boot script."""
    index = {
        code: {
            'name': language['name'],
            'decimal': language['decimal'],
            'group': language['group'],
            'start': {k: v for k, v in language['messages'].items() if k.startswith(start_up + '\u0004')},
        }
        for code, language in compiled().items()
    }
    data = json.dumps(index, ensure_ascii=False, separators=(',', ':'), sort_keys=True)
    # The script may not hold its own end tag; JSON may escape the slash.
    return 'const dorvaneLanguages = ' + data.replace('</', '<\\/') + ';\n'


def packed():
    """Every catalog as one JSON text, to be deflated: the English keys once,
    each language's texts in their order ('' where it has none), since the
    keys repeated in every language would be most of it."""
    languages = compiled()
    keys = sorted({k for language in languages.values() for k in language['messages']})
    data = {'keys': keys}
    for code, language in languages.items():
        if code != 'en':
            data[code] = [language['messages'].get(k, '') for k in keys]
    return json.dumps(data, ensure_ascii=False, separators=(',', ':'), sort_keys=True).encode('utf-8')


def catalog_files():
    return [os.path.join(po_dir, f) for f in sorted(os.listdir(po_dir)) if f.endswith('.po')]


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == 'extract':
        extract(sys.argv[2])
    elif len(sys.argv) == 2 and sys.argv[1] == 'update':
        update()
    elif len(sys.argv) >= 3 and sys.argv[1] == 'check':
        faults = unexplained(sys.argv[2])
        faults += [f for po in sys.argv[3:] or catalog_files() for f in check(sys.argv[2], po)]
        print('\n'.join(faults) or 'every catalog is complete')
        sys.exit(1 if faults else 0)
    else:
        sys.exit(__doc__)
