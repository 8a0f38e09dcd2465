#!/usr/bin/python3
"""A screen reader's view of the running window, through AT-SPI: the main
window's role, a field's and a label's text and value, and the events that
announce a typed key and the result it changes."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print(f'FAIL: {message}')
    sys.exit(1)


def find_app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == 'Dorvane':
                return app
        time.sleep(0.1)
    fail('Dorvane is not on the accessibility bus')


def find(root, name):
    found = pyatspi.findDescendant(root, lambda a: a is not None and a.name == name)
    if found is None:
        fail(f'no control named "{name}"')
    return found


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


app = find_app()
window = app[0]
if window.getRoleName() != 'frame':
    fail(f'main window role is "{window.getRoleName()}", not "frame"')

field = find(app, 'Cylinder diameter, mm')
label = find(app, 'Cylinder length, mm')
checks = [
    (text_of(field), '50.80', 'field text'),
    (field.queryValue().currentValue, 50.8, 'field value'),
    (text_of(label), '652.8', 'label text'),
    (round(label.queryValue().currentValue, 6), 652.78, 'label value'),
    (text_of(find(app, 'Calculated antenna efficiency, %')), '93.3', 'efficiency text'),
]
for got, want, what in checks:
    if got != want:
        fail(f'{what}: {got!r}, expected {want!r}')

# Type a key into the field and hear the field and the label change.
heard = []


def on_event(event):
    name = event.source.name if event.source else ''
    if name in ('Cylinder diameter, mm', 'Cylinder length, mm'):
        heard.append((event.type, name))


pyatspi.Registry.registerEventListener(
    on_event, 'object:text-changed', 'object:property-change:accessible-value'
)

extents = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
# The field's number box starts 85 design pixels in; click at its right end.
box_right = extents.x + int(extents.width * (85 + 44) / 158)
y = extents.y + extents.height // 2


def type_key():
    subprocess.run(['xdotool', 'mousemove', str(box_right), str(y), 'click', '1'], check=True)
    time.sleep(0.2)
    subprocess.run(['xdotool', 'key', 'End', '9'], check=True)
    return False


def stop():
    pyatspi.Registry.stop()
    return False


GLib.timeout_add(300, type_key)
GLib.timeout_add(3000, stop)
pyatspi.Registry.start()

if text_of(field) != '50.809':
    fail(f'typed text reads {text_of(field)!r}')
if text_of(label) != '652.9':
    fail(f'label reads {text_of(label)!r} after the key')
for kind in ('object:text-changed', 'object:property-change:accessible-value'):
    for who in ('Cylinder diameter, mm', 'Cylinder length, mm'):
        if not any(t.startswith(kind) and n == who for t, n in heard):
            fail(f'no {kind} event from "{who}"; heard {heard}')
print(f'ok: read field, label and efficiency; heard {len(heard)} change events')
