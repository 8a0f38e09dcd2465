// The second opinion on the page, in a real browser, offline: every deck the
// page's engine runs for a design gives what Debian's nec2c binary gives, so
// the figures shown are the binary's; the gap field and its link entry; a
// refused deck reported and the next run unharmed; the marks while typing;
// the deck downloaded; printing straight after an edit; screenshots.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, pageUrl } from './browser.mjs';

const nativeEngine = process.env.DORVANE_NEC2C || '/usr/bin/nec2c';
const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });

function native(deck) {
  const dir = mkdtempSync(join(tmpdir(), 'dorvane-nec-'));
  writeFileSync(join(dir, 'deck.nec'), deck);
  const run = spawnSync(nativeEngine, ['-i', 'deck.nec', '-o', 'deck.out'], { cwd: dir, encoding: 'utf8', timeout: 60000 });
  assert.equal(run.error, undefined, `${nativeEngine} did not run`);
  let output = '';
  try {
    output = readFileSync(join(dir, 'deck.out'), 'utf8');
  } catch {
    /* refused before opening it */
  }
  return { status: run.status, output, errors: run.stderr };
}
// nec2c writes how long its steps took: the only lines that may differ
const timeless = (output) =>
  output
    .replace(/TOTAL RUN TIME: *\d+ msec/g, 'TOTAL RUN TIME: - msec')
    .replace(/FILL: *\d+ msec +FACTOR: *\d+ msec/g, 'FILL: - msec  FACTOR: - msec');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The page with every deck its engine runs recorded, with the engine's answer.
async function open(fragment = '', width = 1280) {
  const context = await browser.newContext({ viewport: { width, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  page.errors = [];
  page.requests = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('request', (r) => page.requests.push(r.url()));
  await page.addInitScript(() => {
    window.necRuns = [];
    // the engine is wrapped as the section hands it out, before its first run
    let engine;
    Object.defineProperty(window, 'dorvaneNec', {
      configurable: true,
      get: () => engine,
      set(e) {
        const run = e.run;
        e.run = async (deck) => {
          // a deck whose geometry nec2c does not end, while asked to refuse
          const result = await run(window.refuse ? deck.replace(/^GE 0$/m, 'ZZ 0') : deck);
          window.necRuns.push({ deck, ...result });
          return result;
        };
        engine = e;
      },
    });
  });
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
  return page;
}

const necFigures = (page) =>
  page.$$eval('#necFigures tbody tr', (rows) => Object.fromEntries(rows.map((r) => [r.dataset.key, r.querySelector('td').textContent])));
const shownCount = (page) => page.$eval('#secondOpinion', (s) => +(s.dataset.shown ?? 0));
async function waitForNext(page, shown) {
  await page.waitForFunction(
    (n) => {
      const s = document.getElementById('secondOpinion');
      return s.getAttribute('aria-busy') === 'false' && +(s.dataset.shown ?? 0) > n;
    },
    shown,
    { timeout: 60000 },
  );
}

// [row, link]: the default, and two designs across the bands
const designs = [
  ['default-7.1-MHz', ''],
  ['14.2-MHz-60-mm', '#nioCylDia=60&nioFreq=14%2C2&nioMeasBW=120'],
  ['3.6-MHz-ratio-20-gap-100', '#nioFaktor=20&nioFreq=3.6&gap=100'],
];

test("every deck the page runs gives what Debian's nec2c gives, for the default and two other designs", async () => {
  for (const [row, link] of designs) {
    const page = await open(link);
    const runs = await page.evaluate(() => window.necRuns);
    // f with its slope in one run, the sheet coil's resonance swept in another
    assert.ok(runs.length >= 2, `${row}: ${runs.length} runs`);
    for (const [k, run] of runs.entries()) {
      const theirs = native(run.deck);
      assert.equal(run.status, theirs.status, `${row}, run ${k}`);
      assert.equal(timeless(run.output), timeless(theirs.output), `${row}, run ${k}`);
    }
    // the figures the model read from those runs are shown, each a number
    const figures = await necFigures(page);
    for (const [key, text] of Object.entries(figures)) assert.match(text, /^-?\d+(\.\d+)? ?(Ω|µH|MHz|%|kHz)?$/, `${row}: ${key} ${text}`);
    assert.equal(await page.$eval('#necStatus', (p) => p.textContent), `From ${runs.length} runs of nec2c.`, row);
    assert.deepEqual(page.errors, [], row);
    // nothing reached beyond the page and the engine's worker made from it
    assert.deepEqual(
      page.requests.filter((u) => !u.startsWith('file:') && !u.startsWith('blob:null/')),
      [],
      row,
    );
    await page.context().close();
  }
});

test("the default design's figures, as the issue measured them from outside", async () => {
  const page = await open();
  const figures = await necFigures(page);
  assert.equal(figures.impedance_re_ohm, '0.17 Ω');
  assert.equal(figures.impedance_im_ohm, '-2623 Ω');
  assert.equal(figures.segments, '23');
  const limits = await page.$$eval('#limits li .sentence', (ls) => ls.map((l) => l.textContent));
  assert.equal(
    limits[0],
    'No antenna this size can be more than 10.2 % efficient with a 50.000 kHz bandwidth: ' +
      'Chu\u2011McLean, for a sphere of 0.679 m around the cylinders (radiation Q at least 981, measured Q 100).',
  );
  assert.equal(limits[1], "The sheet's 93.3 % would need a 2:1 bandwidth of at most 5.5 kHz, or an antenna 2.87 m tall.");
  assert.equal(await page.$eval('#limits li .sheet-figure', (s) => s.textContent), 'The sheet: 93.3 %');
  assert.match(await page.$eval('#leftOut', (p) => p.textContent), /feed line, the ground, the phasing and source coils/);
  // read as text: the part is a named region whose figures are plain cells
  const snapshot = await page.locator('#secondOpinion').ariaSnapshot();
  assert.match(snapshot, /heading "Second opinion"/);
  assert.match(snapshot, /textbox "Gap between the cylinders"/);
  assert.match(snapshot, /rowheader "Radiation resistance".*cell "0\.17 Ω"/s);
  await page.context().close();
});

test("in German the second opinion's sentences, figures and reasons are German, with decimal commas", async () => {
  const page = await open('#lang=de');
  const limits = await page.$$eval('#limits li .sentence', (ls) => ls.map((l) => l.textContent));
  assert.equal(
    limits[0],
    'Keine Antenne dieser Größe kann bei 50,000 kHz Bandbreite mehr als 10,2 % Wirkungsgrad haben: ' +
      'Chu\u2011McLean, für eine Kugel von 0,679 m um die Zylinder (Strahlungsgüte mindestens 981; gemessene Güte 100).',
  );
  assert.equal(limits[1], 'Die 93,3 % des Blatts bräuchten eine 2:1\u2011Bandbreite von höchstens 5,5 kHz oder eine 2,87 m hohe Antenne.');
  assert.equal(await page.$eval('#limits li .sheet-figure', (s) => s.textContent), 'Das Blatt: 93,3 %');
  assert.match(await page.$eval('#leftOut', (p) => p.textContent), /^Keine der beiden Prüfungen berücksichtigt die Speiseleitung/);
  assert.match(await page.$eval('#necStatus', (p) => p.textContent), /^Aus \d+ Läufen von nec2c\.$/);
  const figures = await necFigures(page);
  assert.equal(figures.impedance_re_ohm, '0,17 Ω');
  assert.equal(await page.$eval('#necFigures tbody tr th', (th) => th.textContent), 'Speiseimpedanz, Widerstand');
  // a refused gap: the reason, worded through the catalog with the limits from the model
  const shown = await shownCount(page);
  await page.click('#gap');
  await page.keyboard.type('50000');
  await waitForNext(page, shown);
  assert.equal(
    await page.$eval('#gapError', (e) => e.textContent),
    'Der Spalt wird nicht übernommen: der Spalt muss 0 bis 10\u202f000 mm betragen.',
  );
  const words = await page.$eval('#secondOpinion', (s) => s.textContent);
  assert.doesNotMatch(words, /No antenna|The sheet|runs of nec2c|would need|The gap/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the gap: typed it moves the sphere, kept in the link; refused, it says why and the last one taken stays', async () => {
  const page = await open();
  const sphere = () => page.$eval('#limits li .sentence', (l) => l.textContent.match(/sphere of ([\d.]+) m/)?.[1]);
  assert.equal(await sphere(), '0.679');
  let shown = await shownCount(page);
  await page.click('#gap');
  await page.keyboard.type('500');
  // √((0.6528 + 0.25)² + 0.0254²) = 0.9032
  await waitForNext(page, shown);
  assert.equal(await sphere(), '0.903');
  await page.waitForFunction(() => /(^#|&)gap=500(&|$)/.test(location.hash), null, { timeout: 3000 });
  assert.equal(await page.$eval('#gapError', (e) => e.textContent), '');
  // reopened from the link, the same gap
  const again = await open(await page.evaluate(() => location.hash));
  assert.equal(await again.$eval('#gap', (g) => g.value), '500');
  await again.context().close();

  shown = await shownCount(page);
  await page.keyboard.type('00'); // 50000 mm
  await waitForNext(page, shown);
  assert.equal(await page.$eval('#gapError', (e) => e.textContent), 'The gap is refused: the gap must be 0 to 10000 mm.');
  assert.equal(await page.$eval('#gap', (g) => g.getAttribute('aria-invalid')), 'true');
  assert.equal(await sphere(), '0.903');
  await page.context().close();
});

test('a deck nec2c refuses is reported on the page, and the next run after an edit is unharmed', async () => {
  const page = await open();
  const good = await necFigures(page);
  let shown = await shownCount(page);
  await page.evaluate(() => {
    window.refuse = true;
  });
  // the gap it followed, typed: the same design, in one edit
  await page.fill('#gap', '50.8');
  await waitForNext(page, shown);
  assert.equal(
    await page.$eval('#necStatus', (p) => p.textContent),
    'No NEC\u20112 figures: nec2c stopped with exit status 255: GEOMETRY DATA CARD ERROR.',
  );
  assert.ok(
    Object.values(await necFigures(page)).every((t) => !/^-?\d/.test(t) || t === '23'),
    'no figure shown',
  );
  shown = await shownCount(page);
  await page.evaluate(() => {
    window.refuse = false;
  });
  await page.fill('#gap', '50.80');
  await waitForNext(page, shown);
  assert.deepEqual(await necFigures(page), good);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('while typing the part is marked as not current, and follows once typing pauses', async () => {
  const page = await open();
  const shown = await shownCount(page);
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, i.value.length));
  // the marks as the task after the edit's own finds them, well within the pause
  await page.evaluate(() => {
    document.getElementById('nioFaktor').addEventListener('input', () =>
      setTimeout(() => {
        const s = document.getElementById('secondOpinion');
        window.marked ??= {
          stale: s.classList.contains('stale'),
          busy: s.getAttribute('aria-busy'),
          note: !document.getElementById('opinionStale').hidden,
          struck: getComputedStyle(s.querySelector('#limits .sentence')).textDecorationLine,
        };
      }, 0),
    );
  });
  await page.keyboard.type('1');
  // the task queued by the input event may run after the key's own promise settles
  await page.waitForFunction(() => window.marked !== undefined);
  const marked = await page.evaluate(() => window.marked);
  assert.deepEqual(marked, { stale: true, busy: 'true', note: true, struck: 'line-through' });
  await page.keyboard.type('0');
  await waitForNext(page, shown);
  assert.equal(await page.$eval('#secondOpinion', (s) => s.classList.contains('stale')), false);
  // ratio 10: cylinders of 508.0 mm, h = 2 × 508.0 + 50.8 = 1066.8 mm
  assert.match(await page.$eval('#limits', (l) => l.textContent), /A short dipole 1\.07 m long/);
  await page.context().close();
});

// The short lines and the figures they answer: [line, figure, the line for the default design]
const besideLines = [
  ['beside_nCalcEffPerCent', 'nCalcEffPerCent', 'physics: at most 10.2 % · NEC‑2: 21.5 %'],
  ['beside_nRR', 'nRR', 'NEC‑2: 0.17 Ω'],
  ['beside_nlblCoilL', 'nlblCoilL', 'NEC‑2: 58.8 µH, about 56 turns'],
  ['stress_cylinder_voltage_V_nec', 'stress_cylinder_voltage_V', 'NEC‑2: 29333 V'],
  ['stress_current_A_nec', 'stress_current_A', 'NEC‑2: 11.18 A'],
];
const finger = 48; // px: what a reader's eye takes as beside

test('each short line stands within a finger of the figure it answers, at 1280 and 390 pixels, and opens the second opinion', async () => {
  for (const width of [1280, 390]) {
    const page = await open('', width);
    for (const [line, figure, text] of besideLines) {
      const where = `${width} px, ${line}`;
      const [a, b] = await Promise.all([page.locator(`#${line}`).boundingBox(), page.locator(`#${figure}`).boundingBox()]);
      assert.ok(a && b && a.width > 0 && a.height > 0, where);
      const dx = Math.max(0, a.x - (b.x + b.width), b.x - (a.x + a.width));
      const dy = Math.max(0, a.y - (b.y + b.height), b.y - (a.y + a.height));
      assert.ok(Math.hypot(dx, dy) <= finger, `${where}: ${Math.round(dx)}, ${Math.round(dy)} px away`);
      assert.equal(await page.$eval(`#${line}`, (l) => l.textContent), text, where);
      // read with the figure, for whoever cannot see where it stands
      const notes = await page.$eval(`#${figure}`, (f) => (f.getAttribute('aria-describedby') ?? '').split(' '));
      assert.ok(notes.includes(line), `${where}: ${notes}`);
    }
    // the bandwidth's note by its field
    const [note, field] = await Promise.all([page.locator('#beside_nioMeasBW').boundingBox(), page.locator('#nioMeasBW').boundingBox()]);
    assert.ok(note.y - (field.y + field.height) <= finger && note.y >= field.y, `${width} px: the bandwidth's note`);
    assert.equal(
      await page.$eval('#beside_nioMeasBW', (l) => l.textContent),
      'A wider measured bandwidth means more loss, not more efficiency.',
    );
    // a line opens the second opinion and leaves the design in the address alone
    const address = page.url();
    await page.click('#beside_nRR a');
    await page.waitForFunction(() => Math.abs(document.getElementById('secondOpinion').getBoundingClientRect().top) < 2);
    assert.equal(page.url(), address);
    await page.screenshot({ path: `${shots}beside-${width}.png` });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('the short lines keep their room from the first frame: nothing of the sheet moves when they are filled in', async () => {
  for (const [width, link] of [
    [1280, ''],
    [390, ''],
    [1280, '#lang=de'],
    [390, '#lang=pl'],
  ]) {
    const context = await browser.newContext({ viewport: { width, height: 900 } });
    const page = await context.newPage();
    // every field's and result's place in the first frame the sheet is drawn in
    await page.addInitScript(() => {
      const frame = () => {
        if (!document.querySelector('#sheet output')) return requestAnimationFrame(frame);
        window.firstPlaces = [...document.querySelectorAll('#sheet :is(input, output)')].map((e) => {
          const r = e.getBoundingClientRect();
          return [e.id, Math.round(r.x), Math.round(r.y)];
        });
      };
      requestAnimationFrame(frame);
    });
    await page.goto(pageUrl(link));
    await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
    const places = await page.evaluate(() =>
      [...document.querySelectorAll('#sheet :is(input, output)')].map((e) => {
        const r = e.getBoundingClientRect();
        return [e.id, Math.round(r.x), Math.round(r.y)];
      }),
    );
    assert.ok(await page.$eval('#beside_nRR', (l) => l.textContent.length > 0), `${width} px ${link}`);
    const first = await page.evaluate(() => window.firstPlaces);
    assert.equal(first?.length, places.length, `${width} px ${link}: the first frame's entries`);
    // those that moved, with where they were first
    const moved = places.filter((p, i) => p.join() !== first[i].join()).map((p) => [...p, ...first[places.indexOf(p)].slice(1)]);
    assert.deepEqual(moved, [], `${width} px ${link}`);
    await context.close();
  }
});

test('the short lines are struck through while the second opinion is out of date, and follow once it has run', async () => {
  const page = await open();
  const shown = await shownCount(page);
  const lines = besideLines.map(([line]) => line);
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, i.value.length));
  await page.evaluate((ids) => {
    document.getElementById('nioFaktor').addEventListener('input', () =>
      setTimeout(() => {
        window.marked ??= ids.map((id) => {
          const l = document.getElementById(id);
          return [id, l.dataset.state ?? '', getComputedStyle(l).textDecorationLine];
        });
      }, 0),
    );
  }, lines);
  await page.keyboard.type('10');
  await page.waitForFunction(() => window.marked !== undefined);
  assert.deepEqual(
    await page.evaluate(() => window.marked),
    lines.map((id) => [id, 'pending', 'line-through']),
  );
  await waitForNext(page, shown);
  const after = await page.evaluate(
    (ids) => ids.map((id) => [id, document.getElementById(id).dataset.state ?? '', document.getElementById(id).textContent]),
    lines,
  );
  for (const [id, state, text] of after) {
    assert.equal(state, '', id);
    assert.match(text, /^(physics: at most [\d.]+ % · )?NEC‑2: [\d.]+ /, id);
  }
  // ratio 10: another design, so other figures than the default's
  assert.notEqual(after[1][2], besideLines[1][2]);
  await page.context().close();
});

test('the deck downloads under a name with the frequency, the bytes the engine ran and nec2c accepts', async (t) => {
  const page = await open('#nioFreq=14%2C2');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#downloadDeck')]);
  assert.equal(download.suggestedFilename(), 'dorvane-14,2MHz.nec');
  const bytes = readFileSync(await download.path(), 'utf8');
  // with the tuning coil the runs found
  assert.match(bytes, /^LD 0 1 12 12 /m);
  assert.match(bytes, /^CM the coil that resonates this model at 14[.,]200 MHz$/m);
  const run = native(bytes);
  assert.equal(run.status, 0);
  assert.doesNotMatch(run.output, /WARNING|ERROR/);
  assert.match(bytes, /^CM frequency 14,2 MHz$/m);
  await page.context().close();
  // the report tool's --nec, where this build has it
  const tool = spawnSync(sheetTool, ['--nec', 'nioFreq=14,2'], { encoding: 'utf8' });
  if (tool.status !== 0 || !tool.stdout.startsWith('CM')) {
    t.skip(`${sheetTool} has no --nec`);
    return;
  }
  assert.equal(bytes, tool.stdout);
});

test('printed straight after an edit, the second opinion is for the fields as they stand', async () => {
  const page = await open();
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type('10');
  const printed = await page.evaluate(() => {
    window.dispatchEvent(new Event('beforeprint'));
    const s = document.getElementById('secondOpinion');
    return {
      busy: s.getAttribute('aria-busy'),
      stale: s.classList.contains('stale'),
      limits: document.getElementById('limits').textContent,
      status: document.getElementById('necStatus').textContent,
    };
  });
  assert.equal(printed.busy, 'false');
  assert.equal(printed.stale, false);
  assert.match(printed.limits, /A short dipole 1\.07 m long/);
  assert.match(printed.status, /^From \d+ runs of nec2c\.$/);
  await page.emulateMedia({ media: 'print' });
  // the short lines print with the sheet, current and beside their figures
  for (const [line, figure] of besideLines.slice(0, 3)) {
    const [a, b] = await Promise.all([page.locator(`#${line}`).boundingBox(), page.locator(`#${figure}`).boundingBox()]);
    assert.ok(a.y >= b.y + b.height && a.y - (b.y + b.height) <= finger, line);
    assert.equal(await page.$eval(`#${line}`, (l) => l.dataset.state ?? ''), '', line);
  }
  assert.equal(await page.$eval('#secondOpinion', (s) => s.getClientRects().length > 0), true);
  assert.equal(await page.$eval('#downloadDeck', (b) => b.getClientRects().length), 0);
  writeFileSync(`${shots}second-opinion-printed.pdf`, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('screenshots of the second opinion at 360 and 1280 pixels', async () => {
  for (const width of [360, 1280]) {
    const page = await open('', width);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `nothing wider than ${width}`);
    await page.$eval('#secondOpinion', (s) => s.scrollIntoView());
    await page.locator('#secondOpinion').screenshot({ path: `${shots}second-opinion-${width}.png` });
    await page.context().close();
  }
});

// A measured Q above the least radiation Q bounds nothing: the sentence says
// so rather than "more than 100.0 % efficient"; a faulted sheet's reason ends
// in one full stop, the page's own.
test('no bound at this size is said as such; a fault inside a sentence keeps one full stop', async () => {
  const narrow = await open('#nioMeasBW=1');
  const limits = await narrow.$$eval('#limits li .sentence', (ls) => ls.map((l) => l.textContent));
  assert.match(
    limits[0],
    /^No bound at this size: with a 1 kHz bandwidth the measured Q of \d+ is not below Chu\u2011McLean's least radiation Q of 981 /,
  );
  assert.doesNotMatch(limits.join(' '), /100\.0 %/);
  await narrow.context().close();
  const faulted = await open('#nioFreq=0');
  const reasons = await faulted.$$eval('#limits li .sentence', (ls) => ls.map((l) => l.textContent));
  assert.ok(
    reasons.some((r) => r.includes('the sheet faulted: Floating point division by zero.')),
    reasons.join(' | '),
  );
  for (const r of reasons) assert.doesNotMatch(r, /\.\./, r);
  await faulted.context().close();
});
