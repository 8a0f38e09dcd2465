#!/usr/bin/env python3
"""The builder's script joined from its parts (web/build/parts.py): each
part in the place its shared file names it, and a shared file that names a
part twice, names one that is not there or leaves one out refused, since the
page would run without it."""
import os
import sys
import tempfile
import unittest

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(root, 'web', 'build'))
import parts  # noqa: E402


def folder(files):
    """A folder holding {name: text}; the path of its builder.js."""
    here = tempfile.mkdtemp()
    for name, text in files.items():
        with open(os.path.join(here, name), 'w', encoding='utf-8') as f:
            f.write(text)
    return os.path.join(here, 'builder.js')


shared = 'head();\nfunction start() {\n  // @PART a.js\n  // @PART b.js\n  tail();\n}\n'


class Joined(unittest.TestCase):
    def test_parts_in_their_places(self):
        got = parts.joined(
            folder({'builder.js': shared, 'a.js': 'const a = 1;\n', 'b.js': 'b(a);\n'})
        )
        self.assertEqual(
            got, 'head();\nfunction start() {\nconst a = 1;\n\nb(a);\n\n  tail();\n}\n'
        )

    def test_refused(self):
        rows = [
            ('no part named', {'builder.js': 'head();\n'}, 'must name each of its parts once'),
            (
                'a part named twice',
                {'builder.js': shared + '// @PART a.js\n', 'a.js': '', 'b.js': ''},
                'must name each of its parts once',
            ),
            (
                'a part not there',
                {'builder.js': shared, 'a.js': ''},
                "names ['b.js'] that are not beside it",
            ),
            (
                'a part left out',
                {'builder.js': shared, 'a.js': '', 'b.js': '', 'c.js': ''},
                "leaves out ['c.js']",
            ),
        ]
        for name, files, why in rows:
            with self.assertRaises(SystemExit, msg=name) as refused:
                parts.joined(folder(files))
            self.assertIn(why, str(refused.exception.code), name)

    def test_the_page_builders_parts(self):
        builder = os.path.join(root, 'web', 'page', 'builder', 'builder.js')
        got = parts.joined(builder)
        self.assertNotIn('// @PART', got)
        for part in ('rough-figures.js', 'bands.js', 'sweep.js', 'drawing.js', 'second-opinion.js'):
            with open(os.path.join(os.path.dirname(builder), part), encoding='utf-8') as f:
                self.assertIn(f.read(), got, part)


if __name__ == '__main__':
    unittest.main()
