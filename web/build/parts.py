"""The builder's script as the page runs it: page/builder/builder.js with each
of its `// @PART name` lines replaced by the text of that part, a file beside
it, in the order builder.js names them. Each part is the builder's code for
one feature; joined, they are the body of its start()."""
import os
import re
import sys

marker = re.compile(r'^[ \t]*// @PART ([\w.-]+)[ \t]*$', re.M)


def joined(shared):
    """builder.js with every part in its place."""
    here = os.path.dirname(os.path.abspath(shared))
    text = open(shared, encoding='utf-8').read()
    names = marker.findall(text)
    if not names or len(set(names)) != len(names):
        sys.exit(f'parts.py: {shared} must name each of its parts once')
    # a part beside it that it does not name would be left out of the page
    beside = {f for f in os.listdir(here) if f.endswith('.js')} - {os.path.basename(shared)}
    if set(names) != beside:
        sys.exit(
            f'parts.py: {shared} names {sorted(set(names) - beside)} that are not beside it'
            f' and leaves out {sorted(beside - set(names))}'
        )
    return marker.sub(lambda m: open(os.path.join(here, m.group(1)), encoding='utf-8').read(), text)


if __name__ == '__main__':
    # usage: parts.py builder.js out.js (the joined script, to read or lint)
    open(sys.argv[2], 'w', encoding='utf-8').write(joined(sys.argv[1]))
