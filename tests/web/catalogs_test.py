#!/usr/bin/env python3
"""The catalogs against what the page shows: po/dorvane.pot is what the model
and the page's sources hold now, and every catalog translates each of its
messages once, with the English placeholders.

usage: catalogs_test.py dorvane-model.js"""
import os
import sys
import tempfile
import unittest

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(root, 'web', 'build'))
import catalogs  # noqa: E402

model_js = (
    sys.argv.pop(1)
    if len(sys.argv) > 1
    else os.path.join(root, 'build-web', 'web', 'dorvane-model.js')
)
template = os.path.join(root, 'po', 'dorvane.pot')


def po(entries):
    """A catalog file of (msgid, msgstr) pairs."""
    f = tempfile.NamedTemporaryFile('w', suffix='.po', delete=False, encoding='utf-8')
    f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for msgid, msgstr in entries:
        f.write(f'msgid {catalogs.quoted(msgid)}\nmsgstr {catalogs.quoted(msgstr)}\n\n')
    f.close()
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
                ['placeholders differ'],
            ),
            (
                'left empty',
                [('Frequency', ''), ('%s While editing %s.', '%s: %s')],
                ["not translated: 'Frequency'"],
            ),
        ]
        for name, entries, expected in rows:
            faults = catalogs.check(english, po(entries))
            self.assertEqual(len(faults), len(expected), f'{name}: {faults}')
            for fault, part in zip(faults, expected):
                self.assertIn(part, fault, name)


class TheCatalogs(unittest.TestCase):
    def test_template_is_what_the_page_shows(self):
        wanted = catalogs.template_entries(model_js)
        have = [(c, m) for c, m, _ in catalogs.read_po(template)]
        self.assertEqual(
            sorted(set(have) - set(wanted), key=str), [], 'in the template, no longer shown'
        )
        self.assertEqual(
            sorted(set(wanted) - set(have), key=str),
            [],
            'shown, not in the template: run catalogs.py extract',
        )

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


if __name__ == '__main__':
    unittest.main()
