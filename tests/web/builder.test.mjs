// The section under the sheet in a real browser: the band table against
// dorvane-sheet, choosing a band by click, key and tap, the sweep chart's
// readout before and after an edit, the scale drawing, the rough figures at a
// linked power, the fit at narrow widths and large text, and the printed
// pages. Screenshots go to the screenshots folder to be looked at.
import { before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, pageUrl } from './browser.mjs';

const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });

// The report tool's JSON for field texts (it exits 1 when a row faults).
function tool(args) {
  try {
    return JSON.parse(execFileSync(sheetTool, ['--json', ...args], { encoding: 'utf8' }));
  } catch (e) {
    if (e.status === 1) return JSON.parse(e.stdout);
    throw e;
  }
}
const assignments = (fields) => Object.entries(fields).map(([n, t]) => `${n}=${t}`);
const toolLabelTexts = (fields) => Object.fromEntries(Object.entries(tool(assignments(fields)).labels).map(([n, l]) => [n, l.text]));

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open(fragment = '', options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#sweep[data-shown]');
  page.errors = errors;
  return page;
}

const fieldTexts = (page) => page.$$eval('#sheet input', (is) => Object.fromEntries(is.map((i) => [i.id, i.value])));
const labelTexts = (page) => page.$$eval('#sheet output', (os) => Object.fromEntries(os.map((o) => [o.id, o.textContent])));
// The link is written once typing pauses or the page loses the focus.
const waitForLink = (page, name, text) =>
  page.waitForFunction(([n, t]) => new URLSearchParams(location.hash.slice(1)).get(n) === t, [name, text]);
const sweepShown = (page) => page.$eval('#sweep', (s) => +s.dataset.shown);
const waitForSweepAfter = (page, shown) => page.waitForFunction((k) => +document.getElementById('sweep').dataset.shown > k, shown);

async function bandRows(page) {
  return page.$$eval('#bandTable tbody tr[data-band]', (trs) =>
    trs.map((tr) => ({
      band: tr.querySelector('button').textContent,
      cells: [...tr.querySelectorAll('td')].map((td) => td.textContent),
      fault: tr.querySelector('td.fault')?.textContent ?? null,
      current: tr.getAttribute('aria-current') === 'true',
    })),
  );
}

// The table's columns, as the page heads them, by the label each shows.
const bandColumns = [
  'nlblCoilL',
  'nTurns',
  'nCoilLength',
  'nCoilLengthIn',
  'nWireLength',
  'nWireLengthIn',
  'nWireLenPhasingCoil',
  'nWireLenPhasingCoilIn',
  'nPhasingCoilTurns',
  'nSourceCoilL',
  'nSourceCoilTurns',
  'nEstBW',
  'nEstQ',
];

// Each row as dorvane-sheet --bands gives it, its figures as the sheet at
// the band's centre shows them, for the fields the page holds now.
async function checkBandRows(page) {
  const fields = await fieldTexts(page);
  const expected = tool(['--bands', ...assignments(fields)]).bands;
  const rows = await bandRows(page);
  assert.equal(rows.length, expected.length);
  rows.forEach((row, k) => {
    const want = expected[k];
    assert.equal(row.band, want.band);
    assert.equal(row.cells[0], want.nioFreq, want.band);
    assert.equal(row.fault, want.fault, want.band);
    if (want.fault) return;
    const labels = toolLabelTexts({ ...fields, nioFreq: want.nioFreq });
    assert.deepEqual(
      row.cells.slice(1, -1),
      bandColumns.map((id) => labels[id]),
      want.band,
    );
    assert.equal(row.cells.at(-1), want.coverage_percent.toFixed(0), `${want.band} coverage`);
  });
  return rows;
}

async function retype(page, id, text) {
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type(text);
  await page.keyboard.press('Tab');
}

test('band rows equal dorvane-sheet --bands and the sheet at each centre, faulted rows included', async (t) => {
  const designs = [
    ['defaults', '', []],
    // the source coil's square root turns negative above about 12 MHz: the
    // upper rows fault, the lower ones must still show their figures
    ['faults-above-30m', '#nioSourceCoilC=-20000', []],
    // typed after opening: the first edit changes which rows fault, the
    // second only their figures, which are written into the rows in place
    [
      'typed-edits',
      '',
      [
        ['nioSourceCoilC', '-20000'],
        ['nioFaktor', '9'],
      ],
    ],
  ];
  for (const [name, fragment, edits] of designs) {
    await t.test(name, async () => {
      const page = await open(fragment);
      for (const [id, text] of edits) {
        const before = JSON.stringify(await bandRows(page));
        await retype(page, id, text);
        await page.waitForFunction(
          (b) =>
            JSON.stringify(
              [...document.querySelectorAll('#bandTable tbody tr[data-band]')].map((tr) =>
                [...tr.querySelectorAll('td')].map((td) => td.textContent),
              ),
            ) !== b,
          JSON.stringify(JSON.parse(before).map((r) => r.cells)),
        );
      }
      const rows = await checkBandRows(page);
      if (name !== 'defaults') assert.ok(rows.some((r) => r.fault) && rows.some((r) => !r.fault));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test('choosing 20 m sets 14.175 MHz through the field rules: labels, highlight, link and undo follow', async () => {
  const page = await open();
  const before = await labelTexts(page);
  assert.deepEqual(
    (await bandRows(page)).filter((r) => r.current).map((r) => r.band),
    ['40 m'],
  );
  await page.click('#bandTable tr[data-band="5"] td:nth-of-type(3)'); // a cell, not the button
  assert.equal(await page.inputValue('#nioFreq'), '14.175');
  const expected = toolLabelTexts({ ...(await fieldTexts(page)) });
  // the efficiency figures follow only the measured band width
  for (const id of ['nRR', 'nCalcEffPerCent', 'nCalcEffdB']) expected[id] = before[id];
  assert.deepEqual(await labelTexts(page), expected);
  await page.waitForFunction(() => document.querySelector('#bandTable tr[data-band="5"]')?.getAttribute('aria-current') === 'true');
  assert.deepEqual(
    (await bandRows(page)).filter((r) => r.current).map((r) => r.band),
    ['20 m'],
  );
  await page.click('#nioFaktor'); // leaving the page's controls writes the link at once too
  await waitForLink(page, 'nioFreq', '14.175');
  // the rough figures use the radiation resistance, now of the 7.1 MHz design
  await page.waitForSelector('#roughFigures.stale');
  assert.equal(await page.isVisible('#roughStale'), true);

  await page.click('#undo');
  assert.equal(await page.inputValue('#nioFreq'), '7.100');
  assert.deepEqual(await labelTexts(page), before);

  // by the keyboard: Enter on a band's button
  await page.focus('#bandTable tr[data-band="7"] button');
  await page.keyboard.press('Enter');
  assert.equal(await page.inputValue('#nioFreq'), '21.225');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The section's own update, which comes once typing pauses, and a frame for it.
const settled = async (page) => {
  await page.waitForFunction(() => document.getElementById('builder').getAttribute('aria-busy') !== 'true');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};

test('what a band choice adds or removes leaves the rows where they were under the pointer', async (t) => {
  const rows = [
    // the efficiency figures and the rough ones turn "earlier": their notes appear
    ['from the defaults', '', 5, 6, { width: 1280, height: 900 }],
    ['from the defaults, scrolled to the table', '', 5, 6, { width: 1280, height: 500 }],
    ['on a phone', '', 5, 6, { width: 390, height: 800 }],
  ];
  for (const [name, fragment, first, second, viewport] of rows) {
    await t.test(name, async () => {
      const page = await open(fragment, { viewport });
      const centreOf = async (k) => {
        const button = page.locator(`#bandTable tr[data-band="${k}"] button`);
        await button.scrollIntoViewIfNeeded();
        const box = await button.boundingBox();
        return [box.x + box.width / 2, box.y + box.height / 2];
      };
      await centreOf(second);
      const [x1, y1] = await centreOf(first);
      const [x2, y2] = await centreOf(second);
      const frequency = async (k) => page.$eval(`#bandTable tr[data-band="${k}"] td`, (td) => td.textContent);
      const [f1, f2] = [await frequency(first), await frequency(second)];
      await page.mouse.click(x1, y1);
      assert.equal(await page.inputValue('#nioFreq'), f1);
      await settled(page);
      const under = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.closest('tr')?.dataset.band, [x2, y2]);
      assert.equal(under, String(second), `row under the pointer after choosing ${f1}`);
      await page.mouse.click(x2, y2);
      assert.equal(await page.inputValue('#nioFreq'), f2);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test('on a touch screen a tap on a band row sets its frequency, a tap on a chart reads it', async () => {
  const page = await open('', { viewport: { width: 360, height: 800 }, hasTouch: true, isMobile: true });
  await page.tap('#bandTable tr[data-band="9"] button');
  assert.equal(await page.inputValue('#nioFreq'), '28.850');
  const over = page.locator('#sweep .panel').first().locator('.u-over');
  await over.scrollIntoViewIfNeeded();
  const box = await over.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  const freq = await page.locator('#sweep .panel').first().locator('.u-legend .u-value').first().textContent();
  assert.match(freq, /^\d+\.\d{3}$/);
  await page.context().close();
});

// Where a frequency lies across the chart's plotting area (log scale).
const sweepFrom = 1.8,
  sweepTo = 54;
const across = (MHz) => Math.log(MHz / sweepFrom) / Math.log(sweepTo / sweepFrom);

async function readSweepAt(page, MHz) {
  const over = page.locator('#sweep .panel').first().locator('.u-over');
  await over.scrollIntoViewIfNeeded();
  const box = await over.boundingBox();
  await page.mouse.move(box.x + across(MHz) * box.width, box.y + box.height / 2);
  return page.$$eval('#sweep .panel', (panels) =>
    panels.map((p) => {
      const values = p.querySelectorAll('.u-legend .u-value');
      return { result: p.querySelector('select').selectedOptions[0].value, freq: values[0].textContent, text: values[1].textContent };
    }),
  );
}

test('the sweep is drawn, reads out as the model computes and moves with an edit', async () => {
  const page = await open();
  assert.equal(await page.$eval('#sweep', (s) => s.dataset.points), '200');
  const labelIds = await page.$$eval('#sheet output', (os) => Object.fromEntries(os.map((o) => [o.dataset.index, o.id])));
  const chart = page.locator('#sweep .panel').first().locator('canvas');
  const firstImage = await chart.screenshot();

  // every panel reads the same point, each its own result, as dorvane-sheet gives it there
  async function checkReadout(MHz) {
    const readout = await readSweepAt(page, MHz);
    const fields = await fieldTexts(page);
    const labels = toolLabelTexts({ ...fields, nioFreq: readout[0].freq });
    assert.ok(Math.abs(+readout[0].freq - MHz) / MHz < 0.02, `${readout[0].freq} near ${MHz}`);
    for (const r of readout) {
      assert.equal(r.freq, readout[0].freq);
      assert.equal(r.text, labels[labelIds[r.result]], labelIds[r.result]);
    }
    return readout;
  }
  const before = await checkReadout(14.175);

  // another result chosen for the first panel
  await page.selectOption('#sweepResult0', await page.$eval('#nEstQ', (o) => o.dataset.index));
  const q = await readSweepAt(page, 14.175);
  assert.equal(labelIds[q[0].result], 'nEstQ');
  await checkReadout(14.175);

  // an edit of the design: the sweep is computed again and redrawn
  const shown = await sweepShown(page);
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type('9');
  await waitForSweepAfter(page, shown);
  const afterEdit = await checkReadout(14.175);
  assert.notEqual(afterEdit[1].text, before[1].text);
  assert.notDeepEqual(await chart.screenshot(), firstImage);

  // the frequency alone moves the mark, not the curve
  await page.mouse.move(0, 0);
  const unmarked = await chart.screenshot();
  await page.click('#bandTable tr[data-band="0"] button');
  await page.waitForFunction(() => document.querySelector('#bandTable tr[data-band="0"]')?.getAttribute('aria-current'));
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.notDeepEqual(await chart.screenshot(), unmarked);
  assert.equal(await sweepShown(page), shown + 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the sweep's axes: MHz figures and every band named without a collision across, figures enough up", async () => {
  for (const width of [360, 1280]) {
    const page = await open('', { viewport: { width, height: 900 } });
    const bands = await page.$$eval('#bandTable tbody tr[data-band]', (trs) =>
      trs.map((tr) => [tr.querySelector('button').textContent, +tr.querySelector('td').textContent]),
    );
    const charts = await page.$$eval('#sweep .panel', (panels) =>
      panels.map((p) => {
        const over = p.querySelector('.u-over').getBoundingClientRect();
        const chart = p.querySelector('.chart');
        return {
          x: chart.dataset.xFigures.split(' ').map(Number),
          y: chart.dataset.yFigures.split(' ').map(Number),
          over: { left: over.left, width: over.width },
          names: [...p.querySelectorAll('.band-names span')].map((s) => ({
            text: s.textContent,
            rect: s.getBoundingClientRect().toJSON(),
          })),
        };
      }),
    );
    assert.equal(charts.length, 4);
    for (const [k, chart] of charts.entries()) {
      const where = `${width} px, curve ${k + 1}`;
      // round MHz figures, rising along the log scale, five at least across 1.8 to 54 MHz
      assert.ok(chart.x.length >= 5 && chart.x.every((v, i) => v > 0 && (i === 0 || v > chart.x[i - 1])), `${where}: ${chart.x}`);
      assert.ok(chart.y.length >= 5, `${where}: y figures ${chart.y}`);
      // every band by name, over its centre, none touching another
      assert.deepEqual(
        chart.names.map((n) => n.text),
        bands.map(([name]) => name),
        where,
      );
      chart.names.forEach((n, i) => {
        const centre = n.rect.left + n.rect.width / 2;
        const expected = chart.over.left + across(bands[i][1]) * chart.over.width;
        assert.ok(Math.abs(centre - expected) < 1.5, `${where}: ${n.text} at ${centre.toFixed(1)}, its band at ${expected.toFixed(1)}`);
        for (const m of chart.names.slice(i + 1)) {
          const apart =
            m.rect.left >= n.rect.right || n.rect.left >= m.rect.right || m.rect.top >= n.rect.bottom || n.rect.top >= m.rect.bottom;
          assert.ok(apart, `${where}: ${n.text} and ${m.text} collide`);
        }
      });
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("the scale drawing is the model's SVG with the sheet's texts and follows an edit", async () => {
  const page = await open();
  const svg = page.locator('#drawing svg');
  assert.equal(await svg.count(), 1);
  assert.ok((await svg.locator('title').textContent()).length > 0);
  assert.equal(await page.$$eval('#drawing [style]', (es) => es.length), 0);
  const texts = async () => (await svg.locator('text').allTextContents()).join('\n');
  const labels = await labelTexts(page);
  for (const id of ['nlblCylLen', 'nlblCylLenIn', 'nCoilLength', 'nWireLength'])
    assert.ok((await texts()).includes(labels[id]), `${id} ${labels[id]}`);
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type('10');
  await page.waitForFunction(() => [...document.querySelectorAll('#drawing svg text')].some((t) => t.textContent.includes('508.0')));
  assert.equal(await page.$eval('#nlblCylLen', (o) => o.textContent), '508.0');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('rough figures follow the power, keep it in the link, refuse a power out of range and show faults', async () => {
  const page = await open();
  const figures = () => page.$$eval('#roughFigures output', (os) => os.map((o) => o.textContent));
  const expect = (fields, watts) => {
    const figures = tool(['--power', String(watts), ...assignments(fields)]).stress.figures;
    const s = Object.fromEntries(figures.map((f) => [f.key, f.value]));
    return [s.current_A.toFixed(2), s.coil_voltage_V.toFixed(0), s.cylinder_voltage_V.toFixed(0), s.coil_loss_W.toFixed(1)];
  };
  assert.equal(await page.inputValue('#power'), '100');
  assert.deepEqual(await figures(), expect({}, 100));
  assert.deepEqual(await figures(), ['3.27', '2012', '4044', '6.7']);

  await page.fill('#power', '400');
  assert.deepEqual(await figures(), expect({}, 400));
  await page.click('#nioFaktor');
  await waitForLink(page, 'power', '400');
  const fragment = await page.evaluate(() => location.hash);

  const rows = [
    // the power's bounds are the model's; the figures are blanked, not left over
    ['zero', '0', 'the power must be 1 to 10000 W'],
    ['above-the-top', '10001', 'the power must be 1 to 10000 W'],
    ['not-a-number', 'lots', 'the power must be 1 to 10000 W'],
    ['comma-decimal', '1,5', ''],
  ];
  for (const [name, text, error] of rows) {
    await page.fill('#power', text);
    assert.equal(await page.textContent('#powerError'), error, name);
    assert.equal(await page.getAttribute('#power', 'aria-invalid'), error ? 'true' : null, name);
    if (error) assert.deepEqual(await figures(), ['', '', '', ''], name);
    else assert.deepEqual(await figures(), expect({}, 1.5), name);
  }
  await page.context().close();

  const linked = await open(fragment);
  assert.equal(await linked.inputValue('#power'), '400');
  assert.deepEqual(await linked.$$eval('#roughFigures output', (os) => os.map((o) => o.textContent)), expect({}, 400));
  await linked.context().close();

  // the figures' marks say why: the radiation resistance of an earlier
  // design, or a result a faulted pass left unwritten
  const marked = await open();
  // the note as it reads on screen, and the mark each figure carries for it
  const staleNote = () =>
    marked.$eval('#roughStale', (p) =>
      [...p.children]
        .filter((e) => getComputedStyle(e).visibility === 'visible')
        .map((e) => getComputedStyle(e, '::before').content.replace(/^"|"$/g, '') + e.firstChild.textContent)
        .join('\n'),
    );
  const figureMarks = () =>
    marked.$$eval('#roughFigures output', (os) => os.map((o) => getComputedStyle(o, '::after').content.replace(/^"|"$/g, '')));
  assert.equal(await staleNote(), '');
  assert.deepEqual(await figureMarks(), Array(4).fill('none'));
  await marked.click('#nioFreq');
  await marked.$eval('#nioFreq', (i) => i.setSelectionRange(0, i.value.length));
  await marked.keyboard.type('14');
  await marked.waitForSelector('#roughFigures.stale');
  assert.equal(await staleNote(), '† Not current: the radiation resistance is from an earlier design; re-enter the measured band width.');
  assert.deepEqual(await figureMarks(), Array(4).fill('†'));
  await marked.keyboard.press('Control+A');
  await marked.keyboard.type('0');
  // both notes keep their room, so wait for the second one to be the one shown
  await marked.waitForFunction(() => document.querySelector('#roughStale > span:nth-child(2)').classList.contains('shown'));
  assert.equal(await staleNote(), '† Not current: results of the sheet they are formed from do not follow the fields.');
  await marked.context().close();

  // a negative measured band width makes Rr + Rl negative: no current
  const faulted = await open('#nioMeasBW=-50');
  assert.deepEqual(
    await faulted.$$eval('#roughFigures output', (os) => os.map((o) => o.textContent)),
    Array(4).fill('Invalid floating point operation.'),
  );
  await faulted.context().close();
});

test('results formed from a negative size are marked, with a line naming it; they go when it does', async (t) => {
  const efficiency = ['nCalcEffPerCent', 'nCalcEffdB', 'nRR'];
  const rough = ['stress_current_A', 'stress_coil_voltage_V', 'stress_cylinder_voltage_V', 'stress_coil_loss_W'];
  const rows = [
    ['defaults', '', [], [], ''],
    [
      'negative band width',
      '#nioMeasBW=-50',
      [],
      [...efficiency, ...rough],
      'Not physical: the measured band width is negative (-50 kHz); the results marked are formed from it.',
    ],
    // typed, so the inch partner follows: one size, named once; the rough
    // figures take neither the phasing coil nor its turns
    [
      'negative phasing coil typed',
      '',
      [['nioPhasingCoilDia', '-40']],
      ['nPhasingCoilTurns'],
      "Not physical: the phasing coil's diameter is negative (-40 mm); the results marked are formed from it.",
    ],
    // the typed value made good again: nothing is left marked
    [
      'negative band width typed and put right',
      '',
      [
        ['nioMeasBW', '-50'],
        ['nioMeasBW', '50'],
      ],
      [],
      '',
    ],
    // a source coil's reactance is the measurement's own sign, not a size
    ['negative reactance', '#nioSourceCoilC=-100', [], [], ''],
  ];
  for (const [name, fragment, edits, marked, note] of rows) {
    await t.test(name, async () => {
      const page = await open(fragment);
      for (const [id, text] of edits) await retype(page, id, text);
      if (edits.length) await settled(page);
      const shown = await page.evaluate(() => ({
        marked: [...document.querySelectorAll('[data-nonphysical]')].map((o) => o.id).sort(),
        note: document.getElementById('nonPhysicalNote').hidden ? '' : document.getElementById('nonPhysicalNote').textContent,
        // each mark points at the line that explains it
        described: [...document.querySelectorAll('[data-nonphysical]')].every((o) =>
          (o.getAttribute('aria-describedby') ?? '').split(' ').includes('nonPhysicalNote'),
        ),
        // drawn, not only named: a line under the figure as the marks of results not current are
        drawn: [...document.querySelectorAll('[data-nonphysical]')].every(
          (o) => getComputedStyle(o).textDecorationLine !== 'none' && getComputedStyle(o).outlineStyle !== 'none',
        ),
      }));
      assert.deepEqual(shown.marked, [...marked].sort());
      assert.equal(shown.note, note);
      assert.ok(shown.described && shown.drawn);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test('the sweep offers no result formed from the one measured band width', async () => {
  const page = await open();
  const offered = await page.$$eval('#sweep select', (ss) =>
    ss.map((s) => [...s.options].map((o) => document.querySelector(`#sheet output[data-index="${o.value}"]`).id)),
  );
  const all = await page.$$eval('#sheet output', (os) => os.map((o) => o.id));
  // radiation resistance and the efficiencies hold the band width measured at one frequency
  const expected = all.filter((id) => !['nRR', 'nCalcEffPerCent', 'nCalcEffdB'].includes(id));
  assert.equal(offered.length, 4);
  for (const options of offered) assert.deepEqual(options, expected);
  await page.context().close();
});

test('the section fits narrow screens and large text without the page scrolling sideways', async (t) => {
  const rows = [
    ['phone-320', { width: 320, height: 700 }, 1, 16],
    ['phone-360-text-24px', { width: 360, height: 700 }, 1, 24],
    ['1280-at-zoom-200', { width: 640, height: 450 }, 2, 16],
  ];
  for (const [name, viewport, deviceScaleFactor, fontSize] of rows) {
    await t.test(name, async () => {
      const page = await open('', { viewport, deviceScaleFactor });
      if (fontSize !== 16) {
        // the browser's default text size, as a reader sets it
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize, fixed: fontSize } });
        await page.reload();
        await page.waitForSelector('#sweep[data-shown]');
      }
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        view: innerWidth,
        section: document.getElementById('builder').getBoundingClientRect().right,
      }));
      assert.ok(widths.page <= widths.view, `${name}: page ${widths.page} > ${widths.view}`);
      assert.ok(widths.section <= widths.view + 0.5, `${name}: section ends at ${widths.section}`);
      await page.context().close();
    });
  }
});

test("on a phone: the drawing's texts are 12 CSS px or more, the band column hides what scrolls under it", async () => {
  for (const width of [360, 390]) {
    const page = await open('', { viewport: { width, height: 800 } });
    // every text's height on screen, from its font size and the drawing's scale
    const sizes = await page.$$eval('#drawing svg text', (ts) =>
      ts.map((t) => parseFloat(t.getAttribute('font-size')) * t.getScreenCTM().a),
    );
    assert.ok(sizes.length > 10);
    assert.ok(Math.min(...sizes) >= 12, `${width} px: text of ${Math.min(...sizes).toFixed(1)} px`);

    // the band column looks the same however far the figures are scrolled under it
    const scroller = page.locator('#bands .scroller');
    await scroller.scrollIntoViewIfNeeded();
    const clip = await page.evaluate(() => {
      const s = document.querySelector('#bands .scroller').getBoundingClientRect();
      const cells = [...document.querySelectorAll('#bandTable tbody th')].map((th) => th.getBoundingClientRect());
      return {
        x: s.left,
        y: cells[0].top,
        width: cells[0].right - s.left,
        height: Math.min(cells.at(-1).bottom, innerHeight) - cells[0].top,
      };
    });
    const column = async (left) => {
      await page.$eval(
        '#bands .scroller',
        (s, l) => {
          s.scrollLeft = l;
        },
        left,
      );
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      return page.screenshot({ clip });
    };
    const still = await column(0);
    for (const left of [37, 150]) assert.ok(still.equals(await column(left)), `${width} px, scrolled by ${left} px`);
    await page.context().close();
  }
});

test('on a touch screen every target is 44 by 44 CSS px or more', async () => {
  for (const width of [390, 1280]) {
    const page = await open('', { viewport: { width, height: 800 }, hasTouch: true, isMobile: width < 600 });
    assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches));
    const small = await page.$$eval('button, select, input, textarea, a[href], summary, [tabindex]:not([tabindex="-1"])', (es) =>
      es
        .filter((e) => e.getClientRects().length)
        .map((e) => {
          const r = e.getBoundingClientRect();
          return { target: e.id || `${e.localName} ${e.textContent.trim()}`, width: r.width, height: r.height };
        })
        .filter((t) => t.width < 44 || t.height < 44)
        .map((t) => `${t.target}: ${t.width.toFixed(0)} x ${t.height.toFixed(0)}`),
    );
    assert.deepEqual(small, [], `${width} px`);
    await page.context().close();
  }
});

test('on a phone a report in the status line scrolls away with the page; where it is pinned it takes two lines at most', async () => {
  for (const [width, pinned] of [
    [360, false],
    [390, false],
    [1280, true],
  ]) {
    // a frequency of 0: the longest report, a division by zero and what was not calculated
    const page = await open('#nioFreq=0', { viewport: { width, height: 700 } });
    const report = await page.$eval('#status', (s) => s.textContent);
    assert.ok(report.length > 40, report);
    // part way down the sheet, where a pinned line stays
    await page.evaluate(() => window.scrollTo(0, document.getElementById('sheet').offsetTop + 200));
    const status = await page.$eval('#status', (s) => {
      const r = s.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, lines: Math.round((r.height - 8) / parseFloat(getComputedStyle(s).lineHeight)) };
    });
    if (pinned) {
      assert.equal(Math.round(status.top), 0, `${width} px: pinned`);
      assert.ok(status.lines <= 2, `${width} px: ${status.lines} lines pinned`);
    } else {
      assert.ok(status.bottom <= 0, `${width} px: the report still covers ${status.bottom.toFixed(0)} px of the screen`);
    }
    await page.context().close();
  }
});

test('print: the sheet with the rough figures on one A4 page, the band table and drawing on a second, the second opinion on a third', async () => {
  const page = await open();
  const pages = async () => {
    const pdf = (await page.pdf({ preferCSSPageSize: true, printBackground: true })).toString('latin1');
    // every page A4 (595 x 842 points), upright or across
    for (const [, w, h] of pdf.matchAll(/\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]/g)) {
      const [short, long] = [+w, +h].sort((a, b) => a - b);
      assert.ok(Math.abs(short - 595.3) < 1 && Math.abs(long - 841.9) < 1, `page of ${w} x ${h} points`);
    }
    return (pdf.match(/\/Type\s*\/Page[^s]/g) || []).length;
  };
  await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
  assert.equal(await pages(), 3);
  const display = (ids, value) =>
    page.evaluate(
      ([is, v]) => {
        for (const id of is) document.getElementById(id).style.display = v;
      },
      [ids, value],
    );
  // the second opinion starts a page of its own even where the one before has room
  await display(['bands', 'drawing'], 'none');
  assert.equal(await pages(), 2);
  await display(['bands', 'drawing'], '');
  await display(['secondOpinion'], 'none');
  assert.equal(await pages(), 2);
  // without the band table and the drawing it is one page: they are the second
  await display(['bands', 'drawing'], 'none');
  assert.equal(await pages(), 1);
  // they start a page of their own even where the first has room for them
  await display(['bands', 'drawing'], '');
  await display(['sheet'], 'none');
  assert.equal(await pages(), 2);
  await page.context().close();
});

// The printed pages as pdftoppm renders them, in grey at `dpi`: one
// {width, height, at(x, y)} a page.
function renderedPages(pdf, dpi) {
  const dir = mkdtempSync(join(tmpdir(), 'dorvane-print-'));
  writeFileSync(join(dir, 'print.pdf'), pdf);
  execFileSync('pdftoppm', ['-gray', '-r', String(dpi), join(dir, 'print.pdf'), join(dir, 'page')]);
  const pages = readdirSync(dir)
    .filter((f) => f.endsWith('.pgm'))
    .sort()
    .map((f) => {
      const data = readFileSync(join(dir, f));
      // binary PGM: "P5", width, height, 255, one white space, then the rows
      const header = data.toString('latin1', 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
      const [width, height] = [+header[1], +header[2]];
      const pixels = data.subarray(header[0].length);
      return { width, height, pixels, at: (x, y) => pixels[y * width + x] };
    });
  rmSync(dir, { recursive: true });
  return pages;
}

// A frame of the given height-to-width ratio whose four sides are whole:
// the longest dark runs along the rows give its top and bottom, and the
// columns at their ends must be dark between them.
function wholeFrame(page, ratio) {
  const dark = 100,
    { width, height, at } = page;
  const runs = [];
  for (let y = 0; y < height; ++y) {
    let best = [0, 0];
    for (let x = 0, start = -1; x <= width; ++x) {
      if (x < width && at(x, y) < dark) {
        if (start < 0) start = x;
      } else if (start >= 0) {
        if (x - start > best[1] - best[0]) best = [start, x];
        start = -1;
      }
    }
    if (best[1] - best[0] > width / 4) runs.push({ y, x0: best[0], x1: best[1] - 1 });
  }
  for (const top of runs) {
    for (const bottom of runs) {
      if (bottom.y <= top.y || Math.abs(bottom.x0 - top.x0) > 3 || Math.abs(bottom.x1 - top.x1) > 3) continue;
      if (Math.abs((bottom.y - top.y) / (top.x1 - top.x0) - ratio) > 0.02) continue;
      const side = (x) =>
        Array.from({ length: bottom.y - top.y }, (_, k) => top.y + k).filter(
          (y) => Math.min(at(x, y), at(x + 1, y), at(Math.max(x - 1, 0), y)) < dark,
        ).length /
        (bottom.y - top.y);
      if (side(top.x0) > 0.98 && side(top.x1) > 0.98) return { top: top.y, bottom: bottom.y, left: top.x0, right: top.x1 };
    }
  }
  return null;
}

test("printed: the focused field shows no caret, and the drawing's frame is whole on its page", async () => {
  const page = await open();
  const dpi = 200;
  const print = async () => renderedPages(await page.pdf({ preferCSSPageSize: true, printBackground: true }), dpi);
  // a field being typed in: focused, its caret after the text
  await page.click('#nioFreq');
  await page.keyboard.press('End');
  const typing = await print();
  await page.$eval('#nioFreq', (i) => i.blur());
  const left = await print();
  // the sheet, the section with the drawing, the second opinion
  assert.equal(typing.length, 3);
  assert.ok(typing[0].pixels.equals(left[0].pixels), 'the first page the same, focused or not');

  const [w, h] = await page.$eval('#drawing svg', (s) => [s.viewBox.baseVal.width, s.viewBox.baseVal.height]);
  const frame = wholeFrame(typing[1], h / w);
  assert.ok(frame, "a whole frame of the drawing's proportions on the second page");
  // inside the printed area, clear of the page's 10 mm margin
  const margin = (10 / 25.4) * dpi;
  assert.ok(frame.bottom < typing[1].height - margin + 2 && frame.top > margin - 2, JSON.stringify(frame));
  await page.context().close();
});

test('printed straight after an edit, the section is for the fields as they stand', async () => {
  const page = await open();
  const shown = await sweepShown(page);
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type('10');
  // before typing has paused long enough for the section's own update
  const printed = await page.evaluate(() => {
    window.dispatchEvent(new Event('beforeprint'));
    return {
      sweepShown: +document.getElementById('sweep').dataset.shown,
      busy: [document.getElementById('builder').getAttribute('aria-busy'), document.getElementById('sweep').getAttribute('aria-busy')],
      drawing: [...document.querySelectorAll('#drawing svg text')].map((t) => t.textContent).join('\n'),
    };
  });
  assert.deepEqual(printed.busy, ['false', 'false']);
  assert.ok(printed.drawing.includes('508.0'), 'the drawing is for the ratio typed');
  assert.ok(printed.sweepShown > shown, 'the sweep for the ratio typed, drawn');
  await checkBandRows(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('screenshots of the section at 360 and 1280 pixels', async () => {
  for (const width of [360, 1280]) {
    const page = await open('', { viewport: { width, height: 900 } });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    writeFileSync(`${shots}builder-${width}.png`, await page.locator('#builder').screenshot());
    await page.context().close();
  }
});
