// The page as a site (build-web/site/), served from 127.0.0.1 by a small
// static server of this test's own, in chromium: it installs, it opens and
// computes with the network gone after one visit, a new build is what the
// next visit with a network shows, and it reaches nothing but its own origin.
// Screenshots go to build-web/screenshots/ to be looked at.
import { before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchProfile, pageUrl } from './browser.mjs';

const source = (path) => fileURLToPath(new URL(`../../${path}`, import.meta.url));
const siteDir = process.env.DORVANE_SITE || source('build-web/site');
const shots = process.env.DORVANE_SCREENSHOTS || source('build-web/screenshots/');
mkdirSync(shots, { recursive: true });

// Writes a site from a one-file page as the build does.
function writeSite(pageFile, out) {
  execFileSync('python3', [
    source('web/site/site.py'),
    pageFile,
    source('web/page/page.css'),
    source('web/site/site-worker.js'),
    source('web/site/site-register.js'),
    source('packaging/icons'),
    out,
  ]);
  return out;
}

// A static host: the files of `server.root` as they are, every request
// logged; while `server.down`, every connection is dropped unanswered, as
// with no network.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const server = createServer((request, response) => {
  server.log.push(request.url);
  if (server.down) {
    request.socket.destroy();
    return;
  }
  let path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = join(server.root, normalize(path));
  let body;
  try {
    body = readFileSync(file);
  } catch {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
});
server.root = siteDir;
server.log = [];
server.down = false;
let origin;
const contexts = [];
before(() =>
  new Promise((resolve) => server.listen(0, '127.0.0.1', resolve)).then(() => {
    origin = `http://127.0.0.1:${server.address().port}`;
  }),
);
after(async () => {
  for (const context of contexts) await context.close();
  server.close();
});

// A fresh profile each time: a first visit, with no worker or cache yet. Not
// a private window: chromium installs nothing from one.
async function visit(fragment = '') {
  server.root = siteDir;
  server.down = false;
  const context = await launchProfile({ viewport: { width: 1280, height: 800 } });
  contexts.push(context);
  const page = context.pages()[0] ?? (await context.newPage());
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  await context.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await page.goto(`${origin}/${fragment}`);
  await page.waitForSelector('#sheet[aria-busy=false]');
  return { context, page };
}
// Until the worker of this build holds the page.
const workerReady = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    return caches.keys();
  });
function goOffline(context) {
  server.down = true;
  return context.setOffline(true);
}
async function goOnline(context) {
  server.down = false;
  await context.setOffline(false);
}

const labelTexts = (page) => page.$$eval('#sheet output', (os) => Object.fromEntries(os.map((o) => [o.id, o.textContent])));
async function retype(page, id, keys) {
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type(keys);
  await page.keyboard.press('Tab');
}

test('installs: the manifest and its icons as chromium asks for them', async () => {
  const { context, page } = await visit();
  await workerReady(page);
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);

  const written = JSON.parse(manifest.data);
  assert.equal(written.display, 'standalone');
  assert.equal(new URL(written.start_url, manifest.url).href, `${origin}/`);
  assert.equal(new URL(written.scope, manifest.url).href, `${origin}/`);
  // every icon is served, a PNG of the size it claims
  const sizes = [];
  for (const icon of written.icons) {
    const png = readFileSync(join(siteDir, icon.src));
    assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
    const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(icon.sizes, `${w}x${h}`, icon.src);
    sizes.push(`${icon.sizes} ${icon.purpose}`);
  }
  for (const needed of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(sizes.includes(needed), needed);
  // the page's face in both schemes
  const themes = await page.$$eval('meta[name=theme-color]', (ms) => ms.map((m) => [m.media, m.content]));
  const face = async (scheme) => {
    await page.emulateMedia({ colorScheme: scheme });
    return page.evaluate(() => {
      const probe = document.createElement('canvas').getContext('2d');
      probe.fillStyle = getComputedStyle(document.documentElement).backgroundColor;
      return probe.fillStyle;
    });
  };
  assert.deepEqual(themes, [
    ['(prefers-color-scheme: light)', await face('light')],
    ['(prefers-color-scheme: dark)', await face('dark')],
  ]);
  assert.equal(written.theme_color, themes[0][1]);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('after one visit it opens and computes with no network', async () => {
  const { context, page } = await visit();
  await workerReady(page);
  const opened = await labelTexts(page);
  await retype(page, 'nioCylDia', '63.5');
  await retype(page, 'nioFreq', '10.125');
  const online = await labelTexts(page);
  const sharedLink = `${origin}/#nioCylDia=63.5&nioFreq=10.125`;
  const linkPage = await context.newPage();
  await linkPage.goto(sharedLink);
  await linkPage.waitForSelector('#sheet[aria-busy=false]');
  const linkedOnline = await labelTexts(linkPage);
  await linkPage.close();
  assert.notDeepEqual(online, opened);

  // The host answers nothing now, so what opens comes from the worker's cache.
  await goOffline(context);
  // opened anew, without the design typed
  await page.goto('about:blank');
  await page.goto(`${origin}/`);
  await page.waitForSelector('#sheet[aria-busy=false]');
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  assert.deepEqual(await labelTexts(page), opened);
  await retype(page, 'nioCylDia', '63.5');
  await retype(page, 'nioFreq', '10.125');
  assert.deepEqual(await labelTexts(page), online);
  await page.screenshot({ path: `${shots}site-offline.png` });

  // a shared link, opened with no network
  const link = await context.newPage();
  await link.goto(sharedLink);
  await link.waitForSelector('#sheet[aria-busy=false]');
  assert.deepEqual(await labelTexts(link), linkedOnline);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a new build is what the next visit with a network shows, and the old cache goes', async () => {
  const { context, page } = await visit();
  const [firstCache] = await workerReady(page);
  assert.equal((await caches(page)).length, 1);
  assert.equal(await heading(page), 'Dorvane');

  // the same page with a changed heading, written as the build writes a site
  const work = mkdtempSync(join(tmpdir(), 'dorvane-site-'));
  const changed = join(work, 'dorvane.html');
  const whole = readFileSync(fileURLToPath(pageUrl()), 'utf8');
  assert.equal(whole.split('<h1>Dorvane</h1>').length, 2);
  writeFileSync(changed, whole.replace('<h1>Dorvane</h1>', '<h1>Dorvane, next build</h1>'));
  const next = writeSite(changed, join(work, 'site'));

  // with no network, still this build
  await goOffline(context);
  await page.reload();
  await page.waitForSelector('#sheet[aria-busy=false]');
  assert.equal(await heading(page), 'Dorvane');

  await goOnline(context);
  server.root = next;
  await page.reload();
  await page.waitForSelector('#sheet[aria-busy=false]');
  assert.equal(await heading(page), 'Dorvane, next build');
  // the next build's worker takes over and removes the cache before it
  for (let k = 0; ; ++k) {
    const now = await caches(page);
    if (now.length === 1 && now[0] !== firstCache) break;
    assert.ok(k < 100, `caches ${now}`);
    await page.waitForTimeout(100);
  }
  await goOffline(context);
  await page.reload();
  await page.waitForSelector('#sheet[aria-busy=false]');
  assert.equal(await heading(page), 'Dorvane, next build');
  await retype(page, 'nioCylDia', '63.5');
  assert.notEqual((await labelTexts(page)).nlblCylLen, '');
  assert.deepEqual(page.errors, []);
  await context.close();
});
const caches = (page) => page.evaluate(() => window.caches.keys());
const heading = (page) => page.$eval('h1', (h) => h.textContent);

test('the site reaches nothing but its own origin and runs only its own script', async () => {
  const { context, page } = await visit();
  await workerReady(page);
  const fetched = await page.evaluate(async () => {
    try {
      await fetch('https://example.org/');
      return 'fetched';
    } catch (e) {
      return e.name;
    }
  });
  assert.equal(fetched, 'TypeError');
  const ran = await page.evaluate(async () => {
    window.injected = false;
    const s = document.createElement('script');
    s.textContent = 'window.injected = true';
    document.body.appendChild(s);
    const div = document.createElement('div');
    div.innerHTML = '<img src="x" onerror="window.injected = true">';
    document.body.appendChild(div);
    // a worker or a script from the page's own origin other than its own
    try {
      await navigator.serviceWorker.register('icons/dorvane-48.png', { scope: './icons/' });
    } catch {
      // refused, as it should be: what counts is whether anything ran
    }
    await new Promise((r) => setTimeout(r, 200));
    return window.injected;
  });
  assert.equal(ran, false);
  const violations = await page.evaluate(() => window.policyViolations);
  assert.ok(
    violations.some((v) => v.startsWith('script-src')),
    violations.join(),
  );
  assert.ok(
    violations.some((v) => v.startsWith('connect-src')),
    violations.join(),
  );
  await context.close();

  // typed into, reloaded and printed: no request beyond the origin, nothing refused
  const requests = [];
  const quiet = await visit();
  quiet.context.on('request', (r) => requests.push(r.url()));
  await workerReady(quiet.page);
  await retype(quiet.page, 'nioCylDia', '60');
  await quiet.page.reload();
  await quiet.page.waitForSelector('#sheet[aria-busy=false]');
  await quiet.page.pdf();
  assert.ok(requests.length > 0);
  // the engine's worker is made from a blob of the page's own data
  assert.deepEqual(
    requests.filter((u) => !u.startsWith(`${origin}/`) && !u.startsWith(`blob:${origin}/`)),
    [],
  );
  assert.deepEqual(await quiet.page.evaluate(() => window.policyViolations), []);
  assert.deepEqual(quiet.page.errors, []);

  // the single file's policy with only the worker's and the manifest's needs added
  const policyOf = (html) => html.match(/<meta http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)[1];
  const single = policyOf(readFileSync(fileURLToPath(pageUrl()), 'utf8')).split('; ');
  const site = (await quiet.page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content)).split('; ');
  // directive by directive: what the site adds, and nothing of the single file's taken away
  const byName = (directives) => Object.fromEntries(directives.map((d) => [d.split(' ')[0], d.split(' ').slice(1)]));
  const singleSources = byName(single),
    siteSources = byName(site);
  assert.equal(site.length, new Set(Object.keys(siteSources)).size, 'a directive given twice counts once');
  const added = Object.fromEntries(
    Object.entries(siteSources)
      .map(([name, sources]) => [name, sources.filter((x) => !(singleSources[name] ?? []).includes(x))])
      .filter(([, sources]) => sources.length),
  );
  assert.deepEqual(Object.keys(added).sort(), ['img-src', 'manifest-src', 'script-src', 'worker-src']);
  // one hash more, the worker's registration
  assert.match(added['script-src'].join(' '), /^'sha256-[^ ]+$/);
  assert.deepEqual([added['worker-src'], added['manifest-src'], added['img-src']], [["'self'"], ["'self'"], ["'self'"]]);
  for (const [name, sources] of Object.entries(singleSources))
    assert.deepEqual(
      sources.filter((x) => !(siteSources[name] ?? []).includes(x)),
      [],
      name,
    );
  assert.doesNotMatch(site.join(';'), /unsafe-inline|\*|https?:/);
  // and the single file's allows none of them: its one worker is the engine's blob
  assert.deepEqual(
    single.filter((d) => /^(worker|manifest|img)-src/.test(d)),
    ['worker-src blob:'],
  );
  await quiet.context.close();
});
