// The analyser's sweep on the page, in a real browser, offline: a file
// chosen and a file dropped show the figures the report tool prints for the
// same file; "Use as the measured bandwidth" types it into the field, undo
// and redo take it back and again, the link carries it; a refused file is
// one line naming the line and the reason and leaves the design; a file
// scikit-rf ships; German with decimal commas; screenshots.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, pageUrl } from './browser.mjs';

const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });
const skrfFile = '/usr/lib/python3/dist-packages/skrf/data/ring slot measured.s1p';
const dir = mkdtempSync(join(tmpdir(), 'dorvane-analyser-'));

// A series-resonant antenna as an analyser saves it: Z = R + jQR(f/f0 − f0/f),
// S11 against 50 Ω in RI, frequencies in MHz.
function seriesResonant({ r = 50, q = 120, f0 = 7.05, from = 6.95, to = 7.15, points = 401 } = {}) {
  const lines = ['! a series-resonant antenna, written by the test', '# MHz S RI R 50'];
  for (let i = 0; i < points; ++i) {
    const f = from + ((to - from) * i) / (points - 1);
    const x = q * r * (f / f0 - f0 / f);
    // Γ = (Z − 50)/(Z + 50)
    const [a, b, c, d] = [r - 50, x, r + 50, x];
    const den = c * c + d * d;
    lines.push(`${f.toFixed(6)} ${((a * c + b * d) / den).toPrecision(12)} ${((b * c - a * d) / den).toPrecision(12)}`);
  }
  return lines.join('\n') + '\n';
}
function fixture(name, text) {
  const path = join(dir, name);
  writeFileSync(path, text);
  return path;
}
const matched = fixture('matched.s1p', seriesResonant());
const mismatched = fixture('mismatched.s1p', seriesResonant({ r: 180 }));
const twoPort = fixture('two-port.s2p.s1p', '# MHz S RI R 50\n7.0 0.1 0.2\n7.1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n');

// What the report tool says of the same file, for the default design.
function toolSays(file) {
  const run = spawnSync(sheetTool, ['--analyser', file, '--json'], { encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `${sheetTool}: ${run.stderr}`);
  return JSON.parse(run.stdout).analyser;
}
const toolRefuses = (file) => spawnSync(sheetTool, ['--analyser', file], { encoding: 'utf8' }).stderr.trim();

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open(fragment = '', width = 1280) {
  const context = await browser.newContext({ viewport: { width, height: 900 } });
  const page = await context.newPage();
  page.errors = [];
  page.requests = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('request', (r) => page.requests.push(r.url()));
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#analyserFile');
  await page.waitForSelector('#builder[aria-busy=false], #builder:not([aria-busy])');
  return page;
}
const opened = (page) => page.$eval('#analyser', (s) => +(s.dataset.opened ?? 0));
async function choose(page, file) {
  const before = await opened(page);
  await page.setInputFiles('#analyserFile', file);
  await page.waitForFunction((n) => +(document.getElementById('analyser').dataset.opened ?? 0) > n, before);
}
const figureRows = (page, table) =>
  page.$$eval(`#${table} tbody tr`, (rows) => rows.map((r) => [r.querySelector('th').textContent, r.querySelector('td').textContent]));
const fieldValue = (page) => page.$eval('#nioMeasBW', (i) => i.value);
// The builder's section updates once typing pauses; it has when the field's
// text is the one its row shows.
async function compareShows(page, text) {
  await page.waitForFunction((t) => [...document.querySelectorAll('#analyserCompare tbody td')].some((td) => td.textContent === t), text, {
    timeout: 10000,
  });
}

test('a chosen file shows the figures the report tool prints for it, and its charts', async () => {
  const page = await open();
  await choose(page, matched);
  const tool = toolSays(matched);
  assert.deepEqual(await figureRows(page, 'analyserFigures'), [
    ['Lowest SWR', `${tool.swr_min.toFixed(2)} at ${tool.swr_min_MHz.toFixed(3)} MHz`],
    ['2:1 SWR band', `${tool.band_low_MHz.toFixed(3)} to ${tool.band_high_MHz.toFixed(3)} MHz`],
    ['2:1 SWR bandwidth', `${tool.bandwidth_2to1_kHz.toFixed(3)} kHz`],
    ['Resonance, where X crosses 0', `${tool.resonance_MHz.toFixed(3)} MHz`],
    ['Q from the 2:1 bandwidth', tool.q_bandwidth.toFixed(1)],
    ['Q from the impedance at the resonance', tool.q_impedance.toFixed(1)],
    ['Tuning coil for the design frequency', `${tool.retune_uH.toFixed(3)} µH`],
  ]);
  // Q = 120 went into the file: both Q figures find it
  assert.equal(tool.q_impedance.toFixed(0), '120');
  assert.equal(await page.$eval('#analyserRetune', (p) => p.textContent), `Tuning coil: ${tool.retune}.`);
  assert.equal(await page.$eval('#analyserShown', (p) => p.textContent), 'matched.s1p: 401 points, against a 50 ohm line.');
  assert.deepEqual(await figureRows(page, 'analyserCompare'), [
    ['Estimated by the sheet', `${await page.$eval('#nEstBW', (o) => o.textContent)} kHz`],
    ['In the measured bandwidth field', '50.000 kHz'],
    ["The second opinion's bound for the sheet's efficiency", 'at most 5.5 kHz at 93.3 %'],
  ]);
  assert.equal(await page.$eval('#analyserRefusal', (p) => p.textContent), '');
  // two charts, drawn: SWR, and R with X
  assert.deepEqual(await page.$$eval('#analyser .u-legend .u-series th', (ths) => ths.map((th) => th.textContent.trim())), [
    'MHz',
    'SWR',
    'MHz',
    'R',
    'X',
  ]);
  const painted = await page.$$eval('#analyser canvas', (cs) =>
    cs.map((c) =>
      c
        .getContext('2d')
        .getImageData(0, 0, c.width, c.height)
        .data.some((v, i) => i % 4 === 3 && v > 0),
    ),
  );
  assert.deepEqual(painted, [true, true]);
  assert.deepEqual(page.errors, []);
  // read in the page: nothing was asked of any server
  assert.deepEqual(
    page.requests.filter((u) => !u.startsWith('file:') && !u.startsWith('blob:null/') && !u.startsWith('data:')),
    [],
  );
  await page.screenshot({ path: `${shots}analyser-1280-en.png`, fullPage: true });
  await page.context().close();
});

test('Use as the measured bandwidth types it into the field; undo and redo take it back and again; the link carries it', async () => {
  const page = await open();
  await choose(page, matched);
  const tool = toolSays(matched);
  const typed = tool.bandwidth_2to1_kHz.toFixed(3);
  assert.equal(await fieldValue(page), '50.000');
  assert.equal(await page.$eval('#useMeasuredBandwidth', (b) => b.disabled), false);
  const efficiency = await page.$eval('#nCalcEffPerCent', (o) => o.textContent);
  await page.click('#useMeasuredBandwidth');
  assert.equal(await fieldValue(page), typed);
  // the field's rules ran: the efficiency follows the measured bandwidth
  assert.notEqual(await page.$eval('#nCalcEffPerCent', (o) => o.textContent), efficiency);
  await compareShows(page, `${typed} kHz`);
  assert.equal(await page.$eval('#useMeasuredBandwidth', (b) => b.disabled), true);
  await page.waitForFunction((t) => new URLSearchParams(location.hash.slice(1)).get('nioMeasBW') === t, typed);
  const link = await page.evaluate(() => location.hash);

  await page.click('#undo');
  assert.equal(await fieldValue(page), '50.000');
  assert.equal(await page.$eval('#nCalcEffPerCent', (o) => o.textContent), efficiency);
  await compareShows(page, '50.000 kHz');
  assert.equal(await page.$eval('#useMeasuredBandwidth', (b) => b.disabled), false);
  await page.click('#redo');
  assert.equal(await fieldValue(page), typed);

  const again = await open(link);
  assert.equal(await fieldValue(again), typed);
  await again.context().close();
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a refused file is one line naming the file, the line and the reason; the design and the sweep shown stay', async () => {
  const page = await open();
  await choose(page, matched);
  const link = await page.evaluate(() => location.hash);
  const rows = await figureRows(page, 'analyserFigures');
  await choose(page, twoPort);
  const tool = toolRefuses(twoPort); // dorvane-sheet: 'PATH': line 3: ...
  const reason = tool.slice(tool.indexOf('line 3: '));
  assert.match(reason, /^line 3: expected 3 numbers/);
  assert.equal(
    await page.$eval('#analyserRefusal', (p) => p.textContent),
    `two-port.s2p.s1p was not read: ${reason}. The design is unchanged.`,
  );
  assert.equal(await page.evaluate(() => location.hash), link);
  assert.equal(await fieldValue(page), '50.000');
  assert.equal(await page.$eval('#undo', (b) => b.disabled), true);
  assert.deepEqual(await figureRows(page, 'analyserFigures'), rows);
  // the next good file clears the line
  await choose(page, mismatched);
  assert.equal(await page.$eval('#analyserRefusal', (p) => p.textContent), '');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the same file chosen again after a new sweep was saved into it is read again', async () => {
  const page = await open();
  const resaved = fixture('resaved.s1p', seriesResonant());
  await choose(page, resaved);
  const first = (await figureRows(page, 'analyserFigures'))[0][1];
  writeFileSync(resaved, seriesResonant({ r: 180 }));
  await choose(page, resaved);
  assert.notEqual((await figureRows(page, 'analyserFigures'))[0][1], first);
  assert.equal((await figureRows(page, 'analyserFigures'))[0][1], '3.60 at 7.050 MHz');
  await page.context().close();
});

test('a file dropped on the page opens as a chosen one does', async () => {
  const page = await open();
  const before = await opened(page);
  const text = readFileSync(matched, 'utf8');
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.items.add(new File([t], 'dropped.s1p'));
    const over = new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true });
    document.querySelector('h1').dispatchEvent(over);
    // the page takes the file instead of the browser opening it
    if (!over.defaultPrevented) throw new Error('dragover not taken');
    document.querySelector('h1').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, text);
  await page.waitForFunction((n) => +(document.getElementById('analyser').dataset.opened ?? 0) > n, before);
  assert.equal(await page.$eval('#analyserShown', (p) => p.textContent), 'dropped.s1p: 401 points, against a 50 ohm line.');
  const tool = toolSays(matched);
  assert.equal((await figureRows(page, 'analyserFigures'))[2][1], `${tool.bandwidth_2to1_kHz.toFixed(3)} kHz`);
  await page.context().close();
});

test('a file scikit-rf ships, measured on a real antenna, shows what the report tool says of it', async () => {
  const page = await open();
  await choose(page, skrfFile);
  const tool = toolSays(skrfFile);
  const rows = Object.fromEntries(await figureRows(page, 'analyserFigures'));
  const said = (v, decimals, unit = '') => (typeof v === 'number' ? `${v.toFixed(decimals)}${unit}` : v);
  assert.equal(rows['Lowest SWR'], `${tool.swr_min.toFixed(2)} at ${tool.swr_min_MHz.toFixed(3)} MHz`);
  assert.equal(rows['2:1 SWR bandwidth'], said(tool.bandwidth_2to1_kHz, 3, ' kHz'));
  assert.equal(rows['Resonance, where X crosses 0'], said(tool.resonance_MHz, 3, ' MHz'));
  assert.equal(rows['Q from the impedance at the resonance'], said(tool.q_impedance, 1));
  // its data lines, each a point; the comments between them are not
  const points = readFileSync(skrfFile, 'utf8')
    .split('\n')
    .filter((l) => /^\s*\d/.test(l)).length;
  assert.equal(tool.points, points);
  assert.equal(
    await page.$eval('#analyserShown', (p) => p.textContent),
    `ring slot measured.s1p: ${points} points, against a 50 ohm line.`,
  );
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('in German the figures, captions and reasons are German, with decimal commas; Use and Undo work there too', async () => {
  for (const width of [1280, 390]) {
    const page = await open('#lang=de', width);
    await choose(page, matched);
    const tool = toolSays(matched);
    const comma = (v, d) => v.toFixed(d).replace('.', ',');
    const rows = await figureRows(page, 'analyserFigures');
    assert.deepEqual(rows.slice(0, 3), [
      ['Kleinstes SWR', `${comma(tool.swr_min, 2)} bei ${comma(tool.swr_min_MHz, 3)} MHz`],
      ['2:1\u2011SWR\u2011Bereich', `${comma(tool.band_low_MHz, 3)} bis ${comma(tool.band_high_MHz, 3)} MHz`],
      ['2:1\u2011SWR\u2011Bandbreite', `${comma(tool.bandwidth_2to1_kHz, 3)} kHz`],
    ]);
    assert.match(
      await page.$eval('#analyserRetune', (p) => p.textContent),
      /^Abstimmspule: um die Resonanz von \d+,\d{3} auf 7,100 MHz zu schieben/,
    );
    assert.equal(await page.$eval('#useMeasuredBandwidth', (b) => b.textContent), 'Als gemessene Bandbreite übernehmen');
    await page.screenshot({ path: `${shots}analyser-${width}-de.png`, fullPage: true });
    await page.click('#useMeasuredBandwidth');
    assert.equal(await fieldValue(page), comma(tool.bandwidth_2to1_kHz, 3));
    await page.click('#undo');
    assert.equal(await fieldValue(page), '50,000');
    // a sweep that never reaches 2:1: the reason in German, its figures with commas
    await choose(page, mismatched);
    const reasons = Object.fromEntries(await figureRows(page, 'analyserFigures'));
    assert.equal(reasons['2:1\u2011SWR\u2011Bandbreite'], 'das SWR erreicht nie 2:1: kleinstes 3,60 bei 7,050 MHz');
    assert.equal(await page.$eval('#useMeasuredBandwidth', (b) => b.disabled), true);
    const words = await page.$eval('#analyser', (s) => s.textContent);
    assert.doesNotMatch(words, /Lowest|never reaches|Tuning coil|Use as|Open analyser|points|against|Estimated|second opinion/);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('at 390 px in English the section fits the screen', async () => {
  const page = await open('', 390);
  await choose(page, matched);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  assert.equal(overflow, 0);
  await page.screenshot({ path: `${shots}analyser-390-en.png`, fullPage: true });
  await page.context().close();
});
