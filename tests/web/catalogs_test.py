#!/usr/bin/env python3
"""The catalogs against the sources: po/dorvane.pot is what xgettext finds
marked in the model and the page's sources now, and every catalog
translates each of its messages once, with the English placeholders, as
msgfmt --check-format and the check here see it.

usage: catalogs_test.py [dorvane-model.js]"""
import os
import sys
import tempfile
import unittest

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(root, 'web', 'build'))
import catalogs  # noqa: E402

# The built model is no longer asked: the messages are read off the sources.
if len(sys.argv) > 1 and sys.argv[1].endswith('.js'):
    sys.argv.pop(1)
template = os.path.join(root, 'po', 'dorvane.pot')


def po(entries):
    """A catalog file of (msgid, msgstr) pairs, the placeholders' as C's; a
    third item is the entry's translator note, a fourth its further flags."""
    f = tempfile.NamedTemporaryFile('w', suffix='.po', delete=False, encoding='utf-8')
    f.close()
    catalog = catalogs.polib.POFile()
    catalog.metadata = {'Content-Type': 'text/plain; charset=UTF-8'}
    for msgid, msgstr, *more in entries:
        note = more[0] if more else ''
        flags = (['c-format'] if '%' in msgid else []) + (more[1] if len(more) > 1 else [])
        catalog.append(
            catalogs.polib.POEntry(msgid=msgid, msgstr=msgstr, flags=flags, comment=note)
        )
    catalog.save(f.name)
    return f.name


class CheckFindsEachSlip(unittest.TestCase):
    def test_rows(self):
        english = po([('Frequency', ''), ('%s While editing %s.', '')])
        rows = [
            (
                'complete',
                [('Frequency', 'Frequenz'), ('%s While editing %s.', '%s Beim Bearbeiten: %s.')],
                [],
            ),
            (
                'reordered placeholders',
                [('Frequency', 'Frequenz'), ('%s While editing %s.', '%2$s: %1$s')],
                [],
            ),
            ('lacks a message', [('Frequency', 'Frequenz')], ["missing: '%s While editing %s.'"]),
            (
                'holds one no longer used',
                [
                    ('Frequency', 'Frequenz'),
                    ('%s While editing %s.', '%s: %s'),
                    ('Old caption', 'Alte Beschriftung'),
                ],
                ["no longer used: 'Old caption'"],
            ),
            (
                'a placeholder lost',
                [('Frequency', 'Frequenz'), ('%s While editing %s.', '%s Beim Bearbeiten.')],
                ['msgfmt --check-format', 'placeholders differ'],
            ),
            (
                'a number for a text',
                [('Frequency', 'Frequenz'), ('%s While editing %s.', '%s Beim Bearbeiten: %d.')],
                ['msgfmt --check-format', 'placeholders differ'],
            ),
            (
                'left empty',
                [('Frequency', ''), ('%s While editing %s.', '%s: %s')],
                ["not translated: 'Frequency'"],
            ),
            (
                "msgmerge's guess left fuzzy",
                [('Frequency', 'Frequenz', '', ['fuzzy']), ('%s While editing %s.', '%s: %s')],
                ["fuzzy: 'Frequency'"],
            ),
        ]
        for name, entries, expected in rows:
            faults = catalogs.check(english, po(entries))
            self.assertEqual(len(faults), len(expected), f'{name}: {faults}')
            for fault, part in zip(faults, expected):
                self.assertIn(part, fault, name)


class NotesForTheTranslators(unittest.TestCase):
    def test_rows(self):
        note = 'TRANSLATORS: a field caption, the operating frequency; short.'
        rows = [
            ('every message explained', [('Frequency', '', note), ('Undo', '', note)], []),
            (
                'one without a note',
                [('Frequency', '', note), ('Undo', '')],
                ["no note for the translators: 'Undo'"],
            ),
            (
                'a comment not meant for them',
                [('Frequency', '', 'the sheet reads it in MHz')],
                ["no note for the translators: 'Frequency'"],
            ),
        ]
        for name, entries, expected in rows:
            self.assertEqual(catalogs.unexplained(po(entries)), expected, name)

    def test_every_message_of_the_template_has_a_note(self):
        self.assertEqual(catalogs.unexplained(template), [])

    def test_markup_notes_and_buttons(self):
        """A note in the markup goes with the text after it; a button's text has its context."""
        parser = catalogs._HtmlTexts()
        parser.feed(
            '<p>Dorvane</p><!-- TRANSLATORS: a button: puts the design back. -->'
            '<button id="reset">Reset</button><br><p title="Help">Results</p>'
        )
        self.assertEqual(
            parser.texts,
            [
                (None, 'Dorvane', None),
                ('button', 'Reset', 'TRANSLATORS: a button: puts the design back.'),
                (None, 'Help', None),
                (None, 'Results', None),
            ],
        )


class TheCatalogs(unittest.TestCase):
    def test_template_is_what_the_sources_mark(self):
        with tempfile.TemporaryDirectory() as work:
            extracted = os.path.join(work, 'dorvane.pot')
            catalogs.extract(extracted)
            wanted = [(c, m) for c, m, _ in catalogs.entries(extracted)]
            notes_now = {(e.msgctxt, e.msgid): e.comment for e in catalogs.polib.pofile(extracted)}
        have = [(c, m) for c, m, _ in catalogs.entries(template)]
        self.assertEqual(
            sorted(set(have) - set(wanted), key=str), [], 'in the template, no longer marked'
        )
        self.assertEqual(
            sorted(set(wanted) - set(have), key=str),
            [],
            'marked, not in the template: run catalogs.py update',
        )
        notes = {(e.msgctxt, e.msgid): e.comment for e in catalogs.polib.pofile(template)}
        changed = sorted((k for k, v in notes.items() if notes_now.get(k, v) != v), key=str)
        self.assertEqual(changed, [], 'notes for the translators changed: run catalogs.py update')

    def test_every_catalog_is_complete(self):
        files = catalogs.catalog_files()
        self.assertEqual(
            sorted(os.path.basename(f) for f in files),
            ['de.po', 'es.po', 'fr.po', 'it.po', 'ja.po', 'pl.po'],
        )
        for f in files:
            self.assertEqual(catalogs.check(template, f), [], f)

    def test_decimal_marks(self):
        languages = catalogs.compiled()
        self.assertEqual(
            {c: l['decimal'] for c, l in languages.items()},
            {'en': '.', 'de': ',', 'fr': ',', 'es': ',', 'it': ',', 'pl': ',', 'ja': '.'},
        )
        # the thousands apart as each language's typesetters set them; English as the model writes
        self.assertEqual(
            {c: l['group'] for c, l in languages.items()},
            {
                'en': '',
                'de': '\u202f',
                'fr': '\u202f',
                'es': '\u202f',
                'it': '\u202f',
                'pl': '\u202f',
                'ja': ',',
            },
        )


if __name__ == '__main__':
    unittest.main()
