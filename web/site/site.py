#!/usr/bin/env python3
"""Writes the page as a folder for a static host, from the one-file page:
index.html with the policy's additions for its worker and manifest, the web
app manifest, its icons and the worker that keeps them for use offline. The
worker's cache is named after a hash of everything it caches, so each build
replaces the last.

usage: site.py dorvane.html page.css site-worker.js site-register.js icons/ out/
"""
import base64
import hashlib
import html
import json
import os
import re
import shutil
import sys

page_file, css_file, worker_file, register_file, icons_dir, out_dir = sys.argv[1:7]

# The icon files a platform picks from: the desktop sizes, the two an
# installed app is asked for (192 and 512), and the maskable face.
icons = [(f'dorvane-{size}.png', size, 'any') for size in (48, 64, 128, 192, 256, 512)] + [
    (f'dorvane-maskable-{size}.png', size, 'maskable') for size in (192, 512)
]


def fail(why):
    sys.exit(f'site.py: {why}')


def sha256_source(text):
    return f"'sha256-{base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode('ascii')}'"


page = open(page_file, encoding='utf-8').read()
register = open(register_file, encoding='utf-8').read()
if '</script' in register.lower():
    fail(f'{register_file} contains </script')

# The theme colours are the page's own face in each scheme, as page.css has them.
css = open(css_file, encoding='utf-8').read()
faces = re.findall(r'--face:\s*(#[0-9a-fA-F]{3,8})\s*;', css)
if len(faces) != 2:
    fail(f'{css_file} must set --face once for the light scheme and once for the dark one')
light, dark = faces

policy_re = re.compile(r'(<meta http-equiv="Content-Security-Policy"\s+content=")([^"]*)(">)')
policies = policy_re.findall(page)
if len(policies) != 1:
    fail(f'{page_file} must hold one policy')
policy = policies[0][1]
# Only what the worker and the manifest need: the worker and the manifest
# from the page's own origin, the manifest's icons (fetched under the page's
# image rule), and the script that registers the worker, by its hash.
directives = [d.strip() for d in policy.split(';') if d.strip()]
script = [i for i, d in enumerate(directives) if d.startswith('script-src ')]
if len(script) != 1:
    fail('the policy must have one script-src')
directives[script[0]] = directives[script[0]].replace(
    'script-src ', f'script-src {sha256_source(register)} ', 1
)
# A directive given twice counts once, so a source is added to one that is
# there (the engine's blob: worker) rather than written again.
for added in ("worker-src 'self'", "manifest-src 'self'", "img-src 'self'"):
    name = added.split(' ', 1)[0] + ' '
    there = [i for i, d in enumerate(directives) if d.startswith(name)]
    if there:
        directives[there[0]] += added[len(name) - 1 :]
    else:
        directives.append(added)
site_policy = '; '.join(directives)

description = re.search(r'<meta name="description" content="([^"]*)">', page)
if not description:
    fail(f'{page_file} has no description')
title = re.search(r'<title>([^<]*)</title>', page)

head = (
    f'<link rel="manifest" href="manifest.webmanifest">\n'
    # the tab's icon, rather than the host's guess at /favicon.ico
    f'<link rel="icon" type="image/png" sizes="48x48" href="icons/dorvane-48.png">\n'
    f'<meta name="theme-color" media="(prefers-color-scheme: light)" content="{light}">\n'
    f'<meta name="theme-color" media="(prefers-color-scheme: dark)" content="{dark}">\n'
    f'<script>{register}</script>\n'
)
index = policy_re.sub(
    lambda m: m.group(1)
    + html.escape(site_policy, quote=True).replace('&#x27;', "'")
    + m.group(3)
    + '\n'
    + head,
    page,
    count=1,
)

manifest = {
    'name': 'Dorvane',
    'short_name': 'Dorvane',
    'description': html.unescape(description.group(1)),
    'id': './',
    'start_url': './',
    'scope': './',
    'display': 'standalone',
    'theme_color': light,
    'background_color': light,
    'icons': [
        {'src': f'icons/{name}', 'sizes': f'{size}x{size}', 'type': 'image/png', 'purpose': purpose}
        for name, size, purpose in icons
    ],
}
manifest_text = json.dumps(manifest, indent=1, ensure_ascii=False) + '\n'

if os.path.isdir(out_dir):
    shutil.rmtree(out_dir)
os.makedirs(os.path.join(out_dir, 'icons'))
written = {
    'index.html': index.encode('utf-8'),
    'manifest.webmanifest': manifest_text.encode('utf-8'),
}
for name, _, _ in icons:
    written[f'icons/{name}'] = open(os.path.join(icons_dir, name), 'rb').read()
# The build's name: everything the worker keeps, hashed.
digest = hashlib.sha256()
for name in sorted(written):
    digest.update(name.encode('utf-8') + b'\0' + written[name] + b'\0')
build = digest.hexdigest()[:20]

worker = open(worker_file, encoding='utf-8').read()
for marker, text in (('@BUILD@', build), ('@FILES@', json.dumps(['./'] + sorted(written)))):
    if worker.count(marker) != 1:
        fail(f'{marker} must appear once in {worker_file}')
    worker = worker.replace(marker, text)
written['sw.js'] = worker.encode('utf-8')
for name, data in written.items():
    with open(os.path.join(out_dir, name), 'wb') as f:
        f.write(data)
