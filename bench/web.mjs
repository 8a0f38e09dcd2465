// What a person waits for on the web page, in headless chromium: the page's
// size; the first paint with every label filled, for the default design and
// for a shared link (page opened from disk, fresh loads taken in turn with
// the page's own static snapshot's); and one keystroke in the cylinder
// diameter to every changed label updated (median of 200 real key events,
// beside a floor page's).
// usage: node bench/web.mjs [build-web/dorvane.html]
// (DORVANE_BENCH=second-opinion measures the second opinion and the weight
// only, DORVANE_BENCH=analyser the analyser's sweep and the weight only)
import { mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from '../tests/web/browser.mjs';
import { pageWeightLimit } from '../tests/web/page-weight.mjs';
import { pathToFileURL } from 'node:url';

const file = process.argv[2] || new URL('../build-web/dorvane.html', import.meta.url).pathname;
const url = pathToFileURL(file).href;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Watches the labels from outside the page's own code: the moment the last
// of them gets its text, relative to navigation start, and whether they all
// had it when the first frame showing the sheet was rendered (an animation frame callback runs
// just before a frame is; the paint times a page opened from disk gets are
// rounded to 4 ms, too coarse to tell by comparing times).
const watchLabels = () => {
  const check = () => {
    const outputs = document.querySelectorAll('#sheet output');
    return outputs.length === 28 && [...outputs].every((o) => o.textContent !== '');
  };
  // the first frame with the sheet in it (one before the sheet is parsed shows nothing of it)
  window.__inFirstFrame = new Promise((resolve) => {
    const frame = () => (document.getElementById('sheet') ? resolve(check()) : requestAnimationFrame(frame));
    requestAnimationFrame(frame);
  });
  window.__labelsFilled = new Promise((resolve) => {
    if (check()) resolve(performance.now());
    new MutationObserver((_, obs) => {
      if (check()) {
        resolve(performance.now());
        obs.disconnect();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
};

const browser = await launch();
const size = statSync(file).size;

// The floor for the keystroke: a page of 28 empty outputs that a line of
// script fills, and one input whose key handler writes one output; the
// browser's own cost of delivering a key.
const floorFile = join(mkdtempSync(join(tmpdir(), 'dorvane-floor-')), 'floor.html');
writeFileSync(
  floorFile,
  `<!DOCTYPE html><meta charset="utf-8"><title>floor</title>
<main id="sheet" aria-busy="true"><input id="nioCylDia" value="50.80">${'<output></output>'.repeat(28)}</main>
<script>const o = document.querySelectorAll('output'); o.forEach((e, i) => { e.id = i ? 'o' + i : 'nlblCylLen'; e.textContent = '1.0'; });
document.getElementById('nioCylDia').addEventListener('beforeinput', (e) => { e.preventDefault(); o[0].textContent = e.data + o[0].textContent.length; });
document.getElementById('sheet').setAttribute('aria-busy', 'false');</script>`,
);

// The floor for the first paint: the page's own static snapshot, its markup
// and styles as they stand once the sheet is filled (the fields' texts as
// their values), with every script, the render-blocking link, the policy and
// the section under the sheet taken out: what the browser alone needs to
// show this sheet.
async function snapshot() {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#sheet[aria-busy=false]');
  const markup = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    document.querySelectorAll('#sheet input').forEach((input) => {
      copy.querySelector(`#${input.id}`).setAttribute('value', input.value);
    });
    copy.querySelectorAll('script, link[rel=expect], meta[http-equiv], #builder').forEach((e) => e.remove());
    return `<!DOCTYPE html>\n${copy.outerHTML}`;
  });
  await context.close();
  if (!markup.includes('value="50.80"') || /<script|blocking=|http-equiv|id="builder"/.test(markup))
    throw new Error('the snapshot is not the filled sheet alone');
  const snapshotFile = join(mkdtempSync(join(tmpdir(), 'dorvane-snapshot-')), 'snapshot.html');
  writeFileSync(snapshotFile, markup);
  return pathToFileURL(snapshotFile).href;
}
const snapshotUrl = await snapshot();

// One fresh load: the labels' time and the first paint's. What a person sees
// first is the first paint, and whether the labels are in it.
async function loadTime(target) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(watchLabels);
  await page.goto(target);
  const labels = await page.evaluate(() => window.__labelsFilled);
  const inFirstFrame = await page.evaluate(() => window.__inFirstFrame);
  const paint = await page.evaluate(
    () =>
      new Promise((resolve) => {
        new PerformanceObserver((list, obs) => {
          const first = list.getEntriesByName('first-contentful-paint')[0];
          if (first) {
            obs.disconnect();
            resolve(first.startTime);
          }
        }).observe({ type: 'paint', buffered: true });
      }),
  );
  await context.close();
  return { labels, paint, inFirstFrame };
}
// A design as someone would post it: every field other than the defaults.
const sharedLink =
  '#nioFaktor=10&nioCylDia=60.00&nioCylDiaIn=2.362&nioFreq=14.200&nioTuneCoilDia=40.00' +
  '&nioTuneCoilDiaIn=1.575&nWireDia=1.5&nioWireDiaIn=0.0591&nSpacing=3.0&nioSpacingIn=0.1181' +
  '&nioPhasingCoilDia=30.00&nioPhasingCoilDiaIn=1.181&nioSourceCoilC=80.0&nioSourceCoilDia=25.00' +
  '&nioSourceCoilDiaIn=0.984&nioMeasBW=120.000';
// Taken in turn, the snapshot before each of the page's loads, so a busy
// moment of the machine falls on both of a pair. The first round also
// starts the browser's caches and is not counted.
const rounds = +(process.env.ROUNDS || 15);
const loads = [],
  linkLoads = [],
  snapshotLoads = [];
const analyserOnly = process.env.DORVANE_BENCH === 'analyser';
const opinionOnly = process.env.DORVANE_BENCH === 'second-opinion' || analyserOnly;
for (let round = 0; round <= (opinionOnly ? -1 : rounds); ++round) {
  const pair = [await loadTime(snapshotUrl), await loadTime(url), await loadTime(snapshotUrl), await loadTime(url + sharedLink)];
  if (round === 0) continue;
  snapshotLoads.push(pair[0], pair[2]);
  loads.push({ ...pair[1], floor: pair[0].paint });
  linkLoads.push({ ...pair[3], floor: pair[2].paint });
}

// A keystroke: from the key event's time stamp (when the browser took the
// key) to the end of the task that handled it, where every changed label has
// its new text. The keys are those of a person correcting the last digit,
// Backspace and a digit in turn, so that every key changes the results; each
// waits for the frame of the one before, as a person's next key does. The
// page is served from a local address that allows fine timers (the browser
// gives pages opened from disk only tenths of a millisecond); it is the same
// file.
async function keyTimes(target) {
  const context = await browser.newContext();
  await context.route('http://localhost:9/**', (route) =>
    route.fulfill({
      body: readFileSync(target),
      contentType: 'text/html',
      headers: { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' },
    }),
  );
  const page = await context.newPage();
  await page.goto('http://localhost:9/page.html');
  await page.waitForSelector('#sheet[aria-busy=false]');
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('no fine timers for the keystrokes');
  await page.click('#nioCylDia');
  await page.$eval('#nioCylDia', (i) => i.setSelectionRange(i.value.length, i.value.length));
  await page.evaluate(() => {
    window.__keys = [];
    window.__handler = [];
    const label = document.getElementById('nlblCylLen');
    let start = null,
      handling = null;
    window.addEventListener(
      'keydown',
      (e) => {
        start = e.timeStamp;
      },
      { capture: true },
    );
    // the first listener the edit reaches: from here on it is the page's work
    window.addEventListener(
      'beforeinput',
      () => {
        handling = performance.now();
      },
      { capture: true },
    );
    // Delivered right after the task that changed the label: the page's own
    // handlers for the key have written every label they change by then.
    new MutationObserver(() => {
      const now = performance.now();
      if (start !== null) window.__keys.push(now - start);
      if (handling !== null) window.__handler.push(now - handling);
      start = handling = null;
    }).observe(label, { subtree: true, childList: true, characterData: true });
  });
  for (let k = 0; k < 200; ++k) {
    await page.keyboard.press(k % 2 ? (k % 4 === 1 ? '4' : '7') : 'Backspace');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  }
  const times = await page.evaluate(() => ({ keys: window.__keys, handler: window.__handler }));
  await context.close();
  return times;
}
const keys = opinionOnly ? null : await keyTimes(file);
const floorKeys = opinionOnly ? null : await keyTimes(floorFile);

// The second opinion, default design: from the moment typing has paused
// (the section's update begins) to the opinion on screen for the fields as
// they stand, for edits of the cylinder diameter that change the design; the
// floor is as many round trips to an idle worker as the opinion made NEC
// runs. Then keystrokes while a long NEC run keeps the engine's worker busy,
// against keystrokes with it idle, both in the same page.
async function opinionTimes(target) {
  const context = await browser.newContext();
  await context.route('http://localhost:9/**', (route) =>
    route.fulfill({
      body: readFileSync(target),
      contentType: 'text/html',
      headers: { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' },
    }),
  );
  const page = await context.newPage();
  await page.goto('http://localhost:9/page.html');
  await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
  await page.evaluate(() => {
    window.__opinion = [];
    const opinion = document.getElementById('secondOpinion');
    let begun = null;
    new MutationObserver(() => {
      if (document.getElementById('builder').getAttribute('aria-busy') === 'false') begun = performance.now();
    }).observe(document.getElementById('builder'), { attributes: true, attributeFilter: ['aria-busy'] });
    new MutationObserver(() => {
      if (begun !== null) window.__opinion.push(performance.now() - begun);
      begun = null;
    }).observe(opinion, { attributes: true, attributeFilter: ['data-shown'] });
  });
  await page.click('#nioCylDia');
  await page.$eval('#nioCylDia', (i) => i.setSelectionRange(i.value.length, i.value.length));
  for (let k = 0; k < 40; ++k) {
    const shown = await page.$eval('#secondOpinion', (o) => +o.dataset.shown);
    await page.keyboard.press(k % 2 ? (k % 4 === 1 ? '4' : '7') : 'Backspace');
    await page.waitForFunction((n) => +document.getElementById('secondOpinion').dataset.shown > n, shown);
  }
  const runs = await page.$eval('#necStatus', (p) => +p.textContent.match(/From (\d+) runs/)[1]);
  const times = await page.evaluate(() => window.__opinion);
  // the floor: an idle worker asked as many times in turn
  const floor = await page.evaluate(async (n) => {
    const w = new Worker(URL.createObjectURL(new Blob(['onmessage = (e) => postMessage(e.data)'], { type: 'text/javascript' })));
    const ask = () =>
      new Promise((r) => {
        w.onmessage = r;
        w.postMessage(0);
      });
    await ask();
    const out = [];
    for (let k = 0; k < 40; ++k) {
      const t = performance.now();
      for (let i = 0; i < n; ++i) await ask();
      out.push(performance.now() - t);
    }
    return out;
  }, runs);

  // keystrokes, each to its labels written, with the engine idle and busy
  await page.$eval('#nioCylDia', (i) => i.setSelectionRange(i.value.length, i.value.length));
  await page.evaluate(() => {
    window.__keys = [];
    const label = document.getElementById('nlblCylLen');
    let start = null;
    window.addEventListener(
      'keydown',
      (e) => {
        start = e.timeStamp;
      },
      { capture: true },
    );
    new MutationObserver(() => {
      if (start !== null) window.__keys.push({ ms: performance.now() - start, busy: window.__necBusy });
      start = null;
    }).observe(label, { subtree: true, childList: true, characterData: true });
  });
  const longDeck =
    'CM a long wire that keeps the engine busy\nCE\nGW 1 801 0 0 -5.1 0 0 5.1 0.001\nGE 0\nEK\n' +
    'EX 0 1 401 0 1 0\nFR 0 1 0 0 14.2 0\nXQ\nEN\n';
  let busyKeys = 0;
  for (let round = 0; round < 6; ++round) {
    for (let k = 0; k < 20; ++k) {
      await page.keyboard.press(k % 2 ? (k % 4 === 1 ? '4' : '7') : 'Backspace');
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    }
    await page.evaluate((deck) => {
      window.__necBusy = true;
      window.__necDone = window.dorvaneNec.run(deck).then(() => {
        window.__necBusy = false;
      });
    }, longDeck);
    for (let k = 0; k < 20 && (await page.evaluate(() => window.__necBusy)); ++k, ++busyKeys) {
      await page.keyboard.press(k % 2 ? (k % 4 === 1 ? '4' : '7') : 'Backspace');
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    }
    await page.evaluate(() => window.__necDone);
  }
  const keyed = await page.evaluate(() => window.__keys);
  const blocks = await page.evaluate(() =>
    [...document.querySelectorAll('#nec2c-wasm, #engine-script')].reduce((n, s) => n + new TextEncoder().encode(s.outerHTML).length, 0),
  );
  await context.close();
  return {
    times,
    floor,
    runs,
    blocks,
    busyKeys,
    idle: keyed.filter((k) => !k.busy).map((k) => k.ms),
    busy: keyed.filter((k) => k.busy).map((k) => k.ms),
  };
}
// The analyser's sweep: a file of 10,001 points, from the moment it is
// chosen (the file input's change event) to the frame that shows its
// figures and charts; the floor is a page whose file input reads the same
// file's text and writes its length, to its frame. Each page is given the
// file in turn, so a busy moment of the machine falls on both.
const analyserPoints = 10001;
function analyserFile() {
  const lines = ['! 10,001 points of a series-resonant antenna', '# MHz S RI R 50'];
  for (let i = 0; i < analyserPoints; ++i) {
    const f = 6.9 + (0.3 * i) / (analyserPoints - 1);
    const x = 120 * 50 * (f / 7.05 - 7.05 / f);
    const den = 100 * 100 + x * x;
    lines.push(`${f.toFixed(7)} ${((x * x) / den).toPrecision(12)} ${((100 * x) / den).toPrecision(12)}`);
  }
  const path = join(mkdtempSync(join(tmpdir(), 'dorvane-sweep-')), 'sweep.s1p');
  writeFileSync(path, lines.join('\n') + '\n');
  return path;
}
const analyserFloorFile = join(mkdtempSync(join(tmpdir(), 'dorvane-floor-')), 'analyser-floor.html');
writeFileSync(
  analyserFloorFile,
  `<!DOCTYPE html><meta charset="utf-8"><title>floor</title>
<section id="analyser"><input id="analyserFile" type="file"><p id="shown"></p></section>
<script>const input = document.getElementById('analyserFile'), section = document.getElementById('analyser');
input.addEventListener('change', async () => { const file = input.files[0]; input.value = ''; const text = await file.text();
document.getElementById('shown').textContent = text.length; section.dataset.opened = (+section.dataset.opened || 0) + 1; });</script>`,
);
async function analyserPage(target, readySelector) {
  const context = await browser.newContext();
  await context.route('http://localhost:9/**', (route) =>
    route.fulfill({
      body: readFileSync(target),
      contentType: 'text/html',
      headers: { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' },
    }),
  );
  const page = await context.newPage();
  await page.goto('http://localhost:9/page.html');
  await page.waitForSelector(readySelector, { timeout: 60000 });
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('no fine timers for the analyser');
  await page.evaluate(() => {
    window.__shown = [];
    let chosen = null;
    document.getElementById('analyserFile').addEventListener('change', () => (chosen = performance.now()), { capture: true });
    // the frame that shows it: an animation frame callback runs just before it
    new MutationObserver(() =>
      requestAnimationFrame(() => {
        if (chosen !== null) window.__shown.push(performance.now() - chosen);
        chosen = null;
      }),
    ).observe(document.getElementById('analyser'), { attributes: true, attributeFilter: ['data-opened'] });
  });
  return page;
}
async function analyserTimes() {
  const sweepPath = analyserFile();
  const pages = [await analyserPage(file, '#analyserFile'), await analyserPage(analyserFloorFile, '#analyserFile')];
  for (let round = 0; round < 31; ++round)
    for (const page of pages) {
      const count = await page.evaluate(() => window.__shown.length);
      await page.setInputFiles('#analyserFile', sweepPath);
      await page.waitForFunction((n) => window.__shown.length > n, count);
    }
  const points = await pages[0].$eval('#analyserShown', (p) => p.textContent);
  if (!points.includes(`${analyserPoints} points`)) throw new Error(`the page did not show the sweep: ${points}`);
  // the first of each is the cold start, not counted
  const [times, floor] = await Promise.all(pages.map((p) => p.evaluate(() => window.__shown.slice(1))));
  await Promise.all(pages.map((p) => p.context().close()));
  return { times, floor, bytes: statSync(sweepPath).size };
}
const analyser = analyserOnly ? await analyserTimes() : null;
const opinion = analyserOnly ? null : await opinionTimes(file);
await browser.close();

console.log(`page size (HTML, script and WebAssembly): ${(size / 1024).toFixed(1)} KiB (${size} bytes)`);
if (!opinionOnly) {
  const of = (xs, key) => xs.map((x) => x[key]);
  const snapshotPaint = median(of(snapshotLoads, 'paint'));
  // A page painted as it is read may show part of its sheet in its first frame; the snapshot too.
  console.log(
    `the page's static snapshot: first paint ${snapshotPaint.toFixed(1)} ms (median of ${snapshotLoads.length});` +
      ` every label in the first frame in ${snapshotLoads.filter((l) => l.inFirstFrame).length} of ${snapshotLoads.length} loads`,
  );
  for (const [what, xs] of [
    ['default design', loads],
    ['shared link', linkLoads],
  ]) {
    const paint = median(of(xs, 'paint'));
    const pairRatio = median(xs.map((x) => x.paint / x.floor));
    console.log(
      `${what}: first paint ${paint.toFixed(1)} ms, ${(paint / snapshotPaint).toFixed(3)} x the snapshot's` +
        ` (median of the ${xs.length} pairs' ratios ${pairRatio.toFixed(3)});` +
        ` every label filled at ${median(of(xs, 'labels')).toFixed(1)} ms, in the first frame in ${xs.filter((l) => l.inFirstFrame).length} of ${xs.length} loads`,
    );
  }
  console.log(
    `keystroke in the cylinder diameter to every changed label updated, median of ${keys.keys.length}: ${median(keys.keys).toFixed(3)} ms` +
      ` (floor page ${median(floorKeys.keys).toFixed(3)} ms)`,
  );
  console.log(
    `  of which the page's own work, from the edit reaching the page to the labels written: ${median(keys.handler).toFixed(3)} ms` +
      ` (floor page ${median(floorKeys.handler).toFixed(3)} ms)`,
  );
}
if (analyser)
  console.log(
    `analyser sweep of ${analyserPoints} points (${(analyser.bytes / 1024).toFixed(0)} KiB) from chosen to its frame, ` +
      `median of ${analyser.times.length}: ${median(analyser.times).toFixed(1)} ms, slowest ${Math.max(...analyser.times).toFixed(1)} ms ` +
      `(floor: a page reading the same file's text, ${median(analyser.floor).toFixed(1)} ms; limit 50 ms)`,
  );
if (opinion) {
  console.log(
    `second opinion, default design, from typing paused to on screen, median of ${opinion.times.length}: ` +
      `${median(opinion.times).toFixed(1)} ms for ${opinion.runs} NEC runs (floor: as many round trips to an idle worker, ` +
      `${median(opinion.floor).toFixed(1)} ms; limit 50 ms)`,
  );
  console.log(
    `keystroke to its labels while a NEC run keeps the engine busy, median of ${opinion.busy.length}: ` +
      `${median(opinion.busy).toFixed(3)} ms; with the engine idle, median of ${opinion.idle.length}: ` +
      `${median(opinion.idle).toFixed(3)} ms; longer by ${(median(opinion.busy) - median(opinion.idle)).toFixed(3)} ms (limit 4 ms)`,
  );
  console.log(
    `page weight ${(size / 1000).toFixed(1)} kB (limit ${pageWeightLimit / 1000} kB), of which the NEC-2 engine's data ` +
      `${(opinion.blocks / 1000).toFixed(1)} kB; without it ${((size - opinion.blocks) / 1000).toFixed(1)} kB`,
  );
}
