// The page in a real browser, driven by real key events: the default design,
// typing and partners, the pitch fields' exit, the exit-check messages and a
// fault box, shared links, both widths and the printed page. Screenshots go
// to build-web/screenshots/ to be looked at.
import { before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch, pageUrl } from './browser.mjs';

const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
// The longest the page's own pauses (the address, the title and the read-out
// summary follow once typing pauses, at most a second) may take to show on a
// loaded 2-core machine, with the sections under the sheet updating after the
// same pause: a full test run on 8 cores once took over 10 s.
const afterPause = { timeout: 30000 };
mkdirSync(shots, { recursive: true });

// Label texts as the desktop's model gives them for the same field texts.
function desktopLabels(inputs = {}) {
  const args = ['--json', ...Object.entries(inputs).map(([n, t]) => `${n}=${t}`)];
  let out;
  try {
    out = execFileSync(sheetTool, args, { encoding: 'utf8' });
  } catch (e) {
    out = e.stdout;
  }
  const labels = JSON.parse(out).labels;
  return Object.fromEntries(Object.entries(labels).map(([n, l]) => [n, l.text]));
}

// Labels after an edit of any field but the measured bandwidth: the desktop's
// for the new texts, except the efficiency labels, which follow only the
// measured bandwidth and so keep what they showed before.
const efficiencyLabels = ['nRR', 'nCalcEffPerCent', 'nCalcEffdB'];
function labelsAfterEdit(inputs, before) {
  const expected = desktopLabels(inputs);
  for (const id of efficiencyLabels) expected[id] = before[id];
  return expected;
}

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open(fragment = '', width = 1280, init = null) {
  const page = await browser.newPage({ viewport: { width, height: 800 } });
  if (init) await page.addInitScript(init);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  // a refused script or style is reported on the console
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.requests = [];
  page.on('request', (r) => page.requests.push(r.url()));
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#sheet[aria-busy=false]');
  page.errors = errors;
  return page;
}

const labelTexts = (page) => page.$$eval('#sheet output', (os) => Object.fromEntries(os.map((o) => [o.id, o.textContent])));
const fieldText = (page, id) => page.$eval(`#${id}`, (i) => i.value);
const statusText = (page) => page.$eval('#status', (s) => s.textContent);
const openDialogs = (page) => page.$$eval('dialog[open], [role=dialog], [role=alertdialog]', (d) => d.length);

// Selects the whole text as a drag would, then types real keys.
async function retype(page, id, keys) {
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type(keys);
}

test('opens with every label as on the desktop, names as a screen reader reads them', async () => {
  const page = await open();
  assert.deepEqual(await labelTexts(page), desktopLabels());
  assert.equal(await fieldText(page, 'nioFreq'), '7.100');
  const names = await page.$$eval('#sheet input, #sheet output', (els) =>
    Object.fromEntries(els.map((e) => [e.id, e.getAttribute('aria-label')])),
  );
  assert.equal(Object.keys(names).length, 16 + 28);
  assert.equal(names.nioCylDia, 'Cylinder, cylinder diameter, millimetres');
  assert.equal(names.nioFaktor, 'Cylinder, length to diameter ratio');
  assert.equal(names.nlblSelfCap, 'Cylinder, cylinder capacitance, picofarads');
  assert.equal(names.nlblCoilL, 'Tuning coil, inductance, microhenries');
  assert.equal(names.nCalcEffdB, 'Antenna, calculated antenna efficiency, decibels');
  assert.equal(new Set(Object.values(names)).size, 16 + 28, 'every name differs');
  // the accessibility tree, as a screen reader gets it
  const snapshot = await page.locator('#GroupBox1').ariaSnapshot();
  assert.match(snapshot, /textbox "Cylinder, cylinder diameter, millimetres": "50\.80"/);
  assert.match(snapshot, /"Cylinder, cylinder length, millimetres".*652\.8/s);
  assert.equal(await page.$eval('#GroupBox2 legend', (l) => l.textContent), ' Tuning coil ');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('typing 60 into the cylinder diameter sets every coil and the results of an all-60 design', async () => {
  const page = await open();
  await retype(page, 'nioCylDia', '6');
  assert.equal(await fieldText(page, 'nioCylDiaIn'), '0.236');
  await page.keyboard.type('0');
  for (const id of ['nioTuneCoilDia', 'nioPhasingCoilDia', 'nioSourceCoilDia']) assert.equal(await fieldText(page, id), '60.00', id);
  for (const id of ['nioCylDiaIn', 'nioTuneCoilDiaIn', 'nioPhasingCoilDiaIn', 'nioSourceCoilDiaIn'])
    assert.equal(await fieldText(page, id), '2.362', id);
  const expected = labelsAfterEdit(
    {
      nioCylDia: '60',
      nioCylDiaIn: '2.362',
      nioTuneCoilDia: '60.00',
      nioTuneCoilDiaIn: '2.362',
      nioPhasingCoilDia: '60.00',
      nioPhasingCoilDiaIn: '2.362',
      nioSourceCoilDia: '60.00',
      nioSourceCoilDiaIn: '2.362',
    },
    desktopLabels(),
  );
  assert.deepEqual(await labelTexts(page), expected);
  // the address follows once typing pauses
  await page.waitForFunction(() => /nioCylDia=60&/.test(location.hash), null, afterPause);
  await page.close();
});

test('edits in inches set only their millimetre partner; refused keys change nothing', async () => {
  const page = await open();
  await retype(page, 'nioCylDiaIn', '3');
  assert.equal(await fieldText(page, 'nioCylDia'), '76.20');
  assert.equal(await fieldText(page, 'nioTuneCoilDia'), '50.80');
  await page.keyboard.type('a e');
  assert.equal(await fieldText(page, 'nioCylDiaIn'), '3');
  // the comma is a decimal mark, and the keypad's decimal key types it
  await retype(page, 'nioFreq', '7');
  // the keypad's decimal key with NumLock on, as the keyboard sends it
  const cdp = await page.context().newCDPSession(page);
  const key = { code: 'NumpadDecimal', key: '.', text: '.', windowsVirtualKeyCode: 110, location: 3 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await page.keyboard.type('2');
  assert.equal(await fieldText(page, 'nioFreq'), '7,2');
  assert.equal((await labelTexts(page)).nWireLenPhasingCoil, desktopLabels({ nioFreq: '7,2' }).nWireLenPhasingCoil);
  await page.close();
});

test('deletions at the caret and over a selection follow the field rules', async () => {
  // [row, field, selection before, key, text after, selection after, text after then typing 9]
  const rows = [
    ['backspace-at-end', 'nioFreq', [5, 5], 'Backspace', '7.10', [4, 4], '7.109'],
    ['delete-in-middle', 'nioFreq', [2, 2], 'Delete', '7.00', [2, 2], '7.900'],
    ['backspace-over-selection', 'nioFreq', [1, 3], 'Backspace', '700', [1, 1], '7900'],
    // an emptied field shows its zero, selected: the browser's own edit would leave it empty
    ['delete-emptying-field', 'nioSourceCoilC', [0, 5], 'Delete', '0.0', [0, 3], '9'],
    // nothing before the caret: no change, and nothing recalculated twice
    ['backspace-at-start', 'nioFreq', [0, 0], 'Backspace', '7.100', [0, 0], '97.100'],
  ];
  const atStart = desktopLabels();
  const page = await open();
  for (const [row, id, [from, to], key, after, selection, typed] of rows) {
    await page.goto(pageUrl());
    await page.waitForSelector('#sheet[aria-busy=false]');
    await page.click(`#${id}`);
    await page.$eval(`#${id}`, (i, [a, b]) => i.setSelectionRange(a, b), [from, to]);
    await page.keyboard.press(key);
    assert.equal(await fieldText(page, id), after, row);
    assert.deepEqual(await page.$eval(`#${id}`, (i) => [i.selectionStart, i.selectionEnd]), selection, row);
    assert.deepEqual(await labelTexts(page), labelsAfterEdit({ [id]: after }, atStart), row);
    await page.keyboard.type('9');
    assert.equal(await fieldText(page, id), typed, row);
    assert.deepEqual(await labelTexts(page), labelsAfterEdit({ [id]: typed }, atStart), row);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a label wider than its box less 6 pixels shows stars, judged on the laid-out text', async () => {
  // The first frame that shows the sheet must already have the stars: the
  // labels as the first resize callback leaves them (those run after the
  // frame's layout, before its paint), and in which frame it ran.
  const page = await open('#nioFreq=0,001', 1280, () => {
    window.framesWithSheet = 0;
    const tick = () => {
      if (document.getElementById('sheet')) window.framesWithSheet += 1;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    const Native = window.ResizeObserver;
    window.ResizeObserver = class extends Native {
      constructor(callback) {
        super((...args) => {
          callback(...args);
          window.firstFrame ??= {
            frame: window.framesWithSheet,
            texts: Object.fromEntries([...document.querySelectorAll('#sheet output')].map((o) => [o.id, o.textContent])),
          };
        });
      }
    };
  });
  const texts = desktopLabels({ nioFreq: '0,001' });
  // Each model text set in a span styled as its label, measured by layout.
  const expected = await page.$$eval(
    '#sheet output',
    (os, texts) =>
      Object.fromEntries(
        os.map((o) => {
          const span = document.createElement('span');
          span.style.cssText = 'position:absolute;white-space:pre';
          const style = getComputedStyle(o);
          for (const p of ['fontFamily', 'fontSize', 'fontStyle', 'fontWeight', 'fontStretch', 'fontKerning']) span.style[p] = style[p];
          span.textContent = texts[o.id];
          document.body.appendChild(span);
          const wide = span.getBoundingClientRect().width > o.clientWidth - 6;
          span.remove();
          return [o.id, wide ? '*********' : texts[o.id]];
        }),
      ),
    texts,
  );
  assert.deepEqual(await labelTexts(page), expected);
  assert.deepEqual(await page.evaluate(() => window.firstFrame), { frame: 1, texts: expected });
  const starred = Object.values(expected).filter((t) => t === '*********').length;
  assert.ok(starred > 0 && starred < 28, `${starred} labels starred`);
  // typed back to a usual frequency, the stars give way to the texts
  await retype(page, 'nioFreq', '7,1');
  assert.deepEqual(await labelTexts(page), labelsAfterEdit({ nioFreq: '7,1' }, expected));
  await page.close();
});

test('a pitch edit waits for the field to be left, and the exit check speaks', async () => {
  const page = await open();
  const before = await labelTexts(page);
  await retype(page, 'nSpacing', '3');
  assert.equal(await fieldText(page, 'nioSpacingIn'), '0.1181');
  assert.deepEqual(await labelTexts(page), before);
  await page.click('#nioFreq'); // leaving the field
  assert.equal((await labelTexts(page)).nTurnsPerCm, '3.3');

  await retype(page, 'nSpacing', '0,5');
  await page.click('#nioFaktor');
  assert.equal(
    await statusText(page),
    'The spacing must be equal to or bigger than the wire diameter! On leaving Tuning coil, spacing, millimetres.',
  );
  assert.equal(await page.evaluate(() => document.activeElement.id), 'nioFaktor', 'the click took the focus');
  await page.screenshot({ path: `${shots}exit-message.png` });
  assert.equal((await labelTexts(page)).nTurnsPerCm, '3.3', 'a failed check recalculates nothing');
  await page.close();
});

test('an oversized wire is reported while typing and again when left', async () => {
  const page = await open();
  await retype(page, 'nWireDia', '3');
  assert.equal(
    await statusText(page),
    'Wire diameter must be less or equal spacing! While editing Tuning coil, wire diameter, millimetres.',
  );
  assert.equal(await page.evaluate(() => document.activeElement.id), 'nWireDia', 'the focus stays in the field');
  await page.click('#nioFreq');
  assert.equal(
    await statusText(page),
    'The wire diameter must be equal to or smaller than the wire spacing! ' + 'On leaving Tuning coil, wire diameter, millimetres.',
  );
  assert.equal(await openDialogs(page), 0);
  await page.close();
});

test('a fault is reported in the status line and keeps the labels after its step', async () => {
  const page = await open();
  await retype(page, 'nioFreq', '0');
  assert.equal(
    await statusText(page),
    'Floating point division by zero. While editing Cylinder, frequency, ' +
      'megahertz. Not calculated: Cylinder, reactance, ohms, and the results after it.',
  );
  const shown = await labelTexts(page);
  assert.equal(shown.nlblSelfCap, '18.2');
  assert.equal(shown.nRFRes, '0.6', 'written before the fault, kept');
  await page.keyboard.type('3');
  assert.equal(await statusText(page), '', 'a clean pass ends the report');
  assert.equal((await labelTexts(page)).nWireLenPhasingCoil, '1666.7');
  await page.close();
});

test('a shared link opens its design; what a field could not hold is named and ignored', async () => {
  const page = await open('#nioCylDia=60&nioFreq=14%2C2&bogus=1&nioFaktor=abc&nioMeasBW=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E');
  assert.equal(await fieldText(page, 'nioCylDia'), '60');
  assert.equal(await fieldText(page, 'nioFreq'), '14,2');
  assert.equal(await fieldText(page, 'nioFaktor'), '12.85');
  assert.deepEqual(await labelTexts(page), desktopLabels({ nioCylDia: '60', nioFreq: '14,2' }));
  const notice = await page.$eval('#linkNotice', (n) => (n.hidden ? '' : [...n.children].map((l) => l.textContent).join('\n')));
  assert.equal(
    notice,
    'Ignored from the link: 3 entries.\nbogus (not a field); Cylinder, length to diameter ' +
      'ratio (not a number the field can hold); Antenna, measured bandwidth, kilohertz (not a number the field can hold)',
  );
  assert.equal(await page.$$eval('img', (i) => i.length), 0);
  assert.equal(await openDialogs(page), 0);
  // the address now holds all sixteen texts, and reopens the same design
  const hash = await page.evaluate(() => location.hash);
  assert.equal(hash.split('&').length, 16);
  const again = await open(hash);
  assert.deepEqual(await labelTexts(again), await labelTexts(page));
  // an edit reaches the address at once when the page loses the focus, as
  // it does when the address bar is used to copy or bookmark the link
  await retype(again, 'nioFaktor', '9');
  const left = await again.evaluate(() => {
    window.dispatchEvent(new Event('blur'));
    return location.hash;
  });
  assert.match(left, /nioFaktor=9&/);
  await again.close();
  await page.close();
});

test('wide screens show the window arrangement, phones one column of touchable fields', async () => {
  const wide = await open('', 1280);
  const box = (page, id) => page.$eval(`#${id}`, (e) => e.getBoundingClientRect().toJSON());
  const [mm, inch, characteristics] = [await box(wide, 'GroupBox1'), await box(wide, 'GroupBox6'), await box(wide, 'GroupBox8')];
  assert.ok(inch.left > mm.right && Math.abs(inch.top - mm.top) < 2, 'inch column beside the millimetre one');
  assert.ok(characteristics.top > mm.bottom && characteristics.width > mm.width + inch.width);
  await wide.screenshot({ path: `${shots}page-1280.png`, fullPage: true });
  await wide.close();

  const phone = await open('', 360);
  const order = await phone.$$eval('#sheet fieldset', (fs) => fs.map((f) => f.id));
  assert.deepEqual(order, [
    'GroupBox1',
    'GroupBox6',
    'GroupBox2',
    'GroupBox7',
    'GroupBox3',
    'GroupBox9',
    'GroupBox4',
    'GroupBox10',
    'GroupBox8',
  ]);
  const [a, b] = [await box(phone, 'GroupBox1'), await box(phone, 'GroupBox6')];
  assert.ok(b.top >= a.bottom && Math.abs(a.left - b.left) < 1, 'stacked');
  assert.ok(a.right <= 360 && (await phone.evaluate(() => document.documentElement.scrollWidth)) <= 360, 'nothing wider than the phone');
  const field = await box(phone, 'nioFreq');
  assert.ok(field.height >= 44, `a field ${field.height} px high`);
  assert.equal(await phone.$eval('#nioFreq', (i) => i.inputMode), 'decimal');
  await phone.screenshot({ path: `${shots}page-360.png`, fullPage: true });
  await phone.close();
});

test('printing gives every input, every result and the date on the first A4 page', async () => {
  const page = await open();
  await page.emulateMedia({ media: 'print' });
  // the saved designs and the analyser's file are the screen's, not the design's
  const hidden = await page.$$eval('input:not(#designs *, #analyser *), output:not(#designs *, #analyser *), #printDate', (els) =>
    els.filter((e) => !e.getClientRects().length).map((e) => e.id),
  );
  assert.deepEqual(hidden, []);
  // Today in the machine's time zone, by a formatter the page does not use.
  const today = new Date();
  const [printedOn, printedText] = await page.$eval('#printDate', (t) => [t.dateTime, t.textContent]);
  assert.equal(printedOn, today.toLocaleDateString('sv-SE'));
  assert.equal(printedText, today.toLocaleDateString('en-GB', { day: 'numeric', month: 'long', year: 'numeric' }));
  const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  writeFileSync(`${shots}printed.pdf`, pdf);
  // the sheet fills the first page; the section under it follows on a second
  // (its own test counts the pages)
  const pages = pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || [];
  assert.ok(pages.length >= 1);
  const sheetBottom = await page.$eval('#sheet', (s) => s.getBoundingClientRect().bottom);
  assert.ok(sheetBottom < (190 * 96) / 25.4, `the sheet ends ${sheetBottom} px down, within an A4 landscape page`);
  await page.close();
});

// What each result is marked as (data-state), and what a screen reader hears.
const marks = (page) => page.$$eval('#sheet output[data-state]', (os) => Object.fromEntries(os.map((o) => [o.id, o.dataset.state])));
const pitchMarks = Object.fromEntries(
  ['nTurnsPerCm', 'nTurnsPerIn', 'nTurns', 'nCoilLength', 'nCoilLengthIn', 'nWireLength', 'nWireLengthIn', 'nRFRes'].map((id) => [
    id,
    'pending',
  ]),
);
const earlierMarks = Object.fromEntries(efficiencyLabels.map((id) => [id, 'earlier']));
const focusedId = (page) => page.evaluate(() => document.activeElement?.id);

test('a number typed through a fault keeps every key; the fault is marked, then cleared', async () => {
  // [row, field, keys typed over the selected text, the desktop's texts for the other fields]
  const rows = [
    ['wire-0.8', 'nWireDia', '0.8', { nioWireDiaIn: '0.0315' }],
    ['inch-wire', 'nioWireDiaIn', '0.03', { nWireDia: '0.8' }],
    ['frequency-0.475', 'nioFreq', '0.475', {}],
  ];
  const atStart = desktopLabels();
  for (const [row, id, keys, partners] of rows) {
    const page = await open();
    await retype(page, id, keys[0]);
    // the zero faults: reported in the line, the field marked, later results marked
    assert.match(await statusText(page), /^Floating point division by zero\. While editing /, row);
    assert.equal(await page.$eval(`#${id}`, (i) => i.getAttribute('aria-invalid')), 'true', row);
    assert.ok(Object.values(await marks(page)).includes('not-written'), row);
    await page.keyboard.type(keys.slice(1));
    assert.equal(await fieldText(page, id), keys, row);
    assert.equal(await focusedId(page), id, row);
    assert.equal(await openDialogs(page), 0, row);
    assert.deepEqual(await labelTexts(page), labelsAfterEdit({ [id]: keys, ...partners }, atStart), row);
    assert.equal(await statusText(page), '', row);
    assert.equal(await page.$eval(`#${id}`, (i) => i.getAttribute('aria-invalid')), null, row);
    // the reactance or the wire's resistance moved: the efficiency is older
    assert.deepEqual(await marks(page), earlierMarks, row);
    assert.deepEqual(page.errors, [], row);
    await page.close();
  }
});

test('a field backspaced to empty and retyped, as on a phone', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 800 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(pageUrl());
  await page.waitForSelector('#sheet[aria-busy=false]');
  await page.tap('#nioFreq');
  await page.$eval('#nioFreq', (i) => i.setSelectionRange(5, 5));
  for (let k = 0; k < 5; ++k) await page.keyboard.press('Backspace');
  assert.equal(await fieldText(page, 'nioFreq'), '', 'emptied key by key, it is empty and reads 0');
  assert.match(await statusText(page), /^Floating point division by zero\./);
  await page.keyboard.type('14');
  assert.equal(await fieldText(page, 'nioFreq'), '14');
  assert.equal(await openDialogs(page), 0);
  assert.deepEqual(await labelTexts(page), labelsAfterEdit({ nioFreq: '14' }, desktopLabels()));
  // far down the sheet: on a phone the report scrolls away with the page
  // rather than covering the sheet; it stands above the field and the
  // status role announces it
  await page.$eval('#nioMeasBW', (i) => i.scrollIntoView({ block: 'end' }));
  await page.tap('#nioMeasBW');
  await page.$eval('#nioMeasBW', (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type('0');
  const [status, field] = await page.$$eval('#status, #nioMeasBW', (es) => es.map((e) => e.getBoundingClientRect().toJSON()));
  assert.ok(field.top > 800 / 2, 'the field is low on the screen');
  assert.ok(status.bottom <= field.top, `status at ${status.top}-${status.bottom}`);
  assert.equal(await page.$eval('#status', (e) => e.getAttribute('role')), 'status');
  assert.match(await statusText(page), /^Floating point division by zero\. While editing Antenna, measured bandwidth/);
  await context.close();
});

test('leaving a pitch by a click on the page, by Tab, by losing the focus or by the page hidden recalculates', async () => {
  const leaveBy = {
    'background-click': (page) => page.mouse.click(3, 790),
    tab: (page) => page.keyboard.press('Tab'),
    // the field's blur, which switching the tab or the app delivers (headless
    // chromium switches neither)
    'focus-lost': (page) => page.evaluate(() => document.activeElement.blur()),
    // hidden with the focus still in the field, as a phone's app switch leaves it
    'page-hidden': (page) =>
      page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }),
  };
  const after3 = desktopLabels({ nSpacing: '3', nioSpacingIn: '0.1181' });
  for (const [row, leave] of Object.entries(leaveBy)) {
    const page = await open();
    const before = await labelTexts(page);
    await retype(page, 'nSpacing', '3');
    assert.deepEqual(await labelTexts(page), before, row);
    assert.deepEqual(await marks(page), { ...pitchMarks, ...earlierMarks }, `${row}: marked while it waits`);
    await leave(page);
    const expected = { ...after3 };
    for (const id of efficiencyLabels) expected[id] = before[id];
    assert.deepEqual(await labelTexts(page), expected, row);
    assert.equal(expected.nTurns, '22');
    assert.deepEqual(await marks(page), earlierMarks, row);
    await page.close();
  }
});

test('a pitch refused on exit stays marked, and so does the printout', async () => {
  const page = await open();
  await retype(page, 'nSpacing', '0,5');
  await page.mouse.click(3, 790);
  assert.equal(
    await statusText(page),
    'The spacing must be equal to or bigger than the wire diameter! On leaving Tuning coil, spacing, millimetres.',
  );
  assert.equal(await page.$eval('#nSpacing', (i) => i.getAttribute('aria-invalid')), 'true');
  assert.deepEqual(await marks(page), { ...pitchMarks, ...earlierMarks });
  assert.equal(await page.$eval('#nTurns', (o) => o.getAttribute('aria-label')), 'Tuning coil, number of turns, not current');
  await page.emulateMedia({ media: 'print' });
  const printed = await page.$$eval('#sheet output', (os) =>
    os.map((o) => [o.id, getComputedStyle(o).textDecorationLine, getComputedStyle(o).outlineStyle]),
  );
  for (const [id, line, outline] of printed) {
    const marked = id in pitchMarks || efficiencyLabels.includes(id);
    assert.equal(line !== 'none', marked, `${id} printed ${line}`);
    if (id in pitchMarks) assert.equal(outline, 'dashed', id);
  }
  const notes = await page.$$eval('#marksNote, #efficiencyHint, #status', (ps) =>
    ps.map((p) => (p.getClientRects().length ? p.textContent : '')),
  );
  assert.ok(
    notes.every((t) => t.length > 0),
    'the note, the hint and the message are printed',
  );
  writeFileSync(`${shots}printed-pending.pdf`, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  await page.screenshot({ path: `${shots}pending-print.png`, fullPage: true });
  await page.close();
});

test('radiation resistance and efficiency are marked as an earlier design until the bandwidth is re-entered', async () => {
  const page = await open();
  await retype(page, 'nioFreq', '28.5');
  assert.deepEqual(await marks(page), earlierMarks);
  assert.equal(
    await page.$eval('#efficiencyHint', (h) => (h.hidden ? '' : h.textContent)),
    'Radiation resistance and efficiency are for an earlier design: enter the measured bandwidth again to update them.',
  );
  assert.equal(await page.$eval('#nRR', (o) => o.getAttribute('aria-label')), 'Antenna, radiation resistance, ohms, for an earlier design');
  await retype(page, 'nioMeasBW', '50');
  assert.deepEqual(await marks(page), {});
  assert.equal(await page.$eval('#efficiencyHint', (h) => h.hidden), true);
  const fresh = desktopLabels({ nioFreq: '28.5', nioMeasBW: '50' });
  assert.deepEqual(await labelTexts(page), fresh);
  assert.deepEqual([fresh.nRR, fresh.nCalcEffPerCent], ['0.5', '70.9']);
  await page.close();
});

test('a design opened anew keeps none of the marks of the one before', async () => {
  const page = await open();
  const resetSaid = 'Reset to the defaults; Undo brings the design back.';
  const unmarked = async (row, status = '') => {
    assert.deepEqual(await marks(page), {}, row);
    assert.equal(await statusText(page), status, row);
    assert.equal(await page.$$eval('[aria-invalid], .invalid', (e) => e.length), 0, row);
    assert.equal(await page.$eval('#efficiencyHint', (h) => h.hidden), true, row);
    assert.equal(await page.$eval('#marksNote', (h) => h.hidden), true, row);
  };
  // [row, how the old design is left]
  const rows = [
    ['reset', () => page.click('#reset')],
    // a link opened in the same tab is a design of its own
    [
      'new link',
      () =>
        page.evaluate(() => {
          location.hash = 'nioCylDia=60';
        }),
    ],
  ];
  for (const [row, leave] of rows) {
    // a fault: the field marked, results not written, a message, the hint
    await retype(page, 'nioFreq', '0');
    assert.ok(Object.keys(await marks(page)).length > 0, row);
    await leave();
    await page.waitForFunction(
      () => !document.querySelector('#sheet output[data-state]') || document.getElementById('status').textContent === '',
      null,
      afterPause,
    );
    if (row === 'reset') {
      // the page's own report, which the next quiet edit clears
      assert.equal(await statusText(page), resetSaid, row);
      await retype(page, 'nioMeasBW', await fieldText(page, 'nioMeasBW'));
    }
    await unmarked(row);
    assert.deepEqual(await labelTexts(page), desktopLabels(row === 'reset' ? {} : { nioCylDia: '60' }), row);
  }
  // the reset undone brings the faulted design back, marks and all
  await retype(page, 'nioFreq', '0');
  await page.click('#reset');
  await page.click('#undo');
  assert.equal(await fieldText(page, 'nioFreq'), '0');
  assert.ok(Object.keys(await marks(page)).length > 0);
  await page.click('#reset');
  await unmarked('undo of a reset, reset again', resetSaid);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('paste replaces the selection; undo and redo step back through the handlers', async () => {
  const page = await open();
  // copy "12" from the ratio with the browser's own copy
  await page.click('#nioFaktor');
  await page.$eval('#nioFaktor', (i) => i.setSelectionRange(0, 2));
  await page.keyboard.press('Control+C');
  await page.click('#nioFreq');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
  assert.equal(await fieldText(page, 'nioFreq'), '12');
  // over part of a text: "7.100" with its last two digits selected
  await page.keyboard.press('Control+Z');
  assert.equal(await fieldText(page, 'nioFreq'), '7.100');
  await page.$eval('#nioFreq', (i) => i.setSelectionRange(3, 5));
  await page.keyboard.press('Control+V');
  assert.equal(await fieldText(page, 'nioFreq'), '7.112');
  assert.deepEqual(await labelTexts(page), labelsAfterEdit({ nioFreq: '7.112' }, desktopLabels()));

  // typing in the cylinder diameter, then undone: its handler runs again
  await retype(page, 'nioCylDia', '60');
  await page.keyboard.press('Control+Z');
  assert.equal(await fieldText(page, 'nioCylDia'), '50.80');
  assert.equal(await fieldText(page, 'nioTuneCoilDia'), '50.80');
  assert.equal(await fieldText(page, 'nioCylDiaIn'), '2.000');
  await page.keyboard.press('Control+Shift+Z');
  assert.equal(await fieldText(page, 'nioTuneCoilDia'), '60.00');
  await page.keyboard.press('Control+Z');
  await page.keyboard.press('Control+Y');
  assert.equal(await fieldText(page, 'nioCylDia'), '60');
  assert.deepEqual(
    await labelTexts(page),
    labelsAfterEdit(
      {
        nioFreq: '7.112',
        nioCylDia: '60',
        nioCylDiaIn: '2.362',
        nioTuneCoilDia: '60.00',
        nioTuneCoilDiaIn: '2.362',
        nioPhasingCoilDia: '60.00',
        nioPhasingCoilDiaIn: '2.362',
        nioSourceCoilDia: '60.00',
        nioSourceCoilDiaIn: '2.362',
      },
      desktopLabels(),
    ),
  );

  // reset, undone by the button
  await page.click('#reset');
  assert.equal(await fieldText(page, 'nioCylDia'), '50.80');
  assert.deepEqual(await labelTexts(page), desktopLabels());
  await page.click('#undo');
  assert.equal(await fieldText(page, 'nioCylDia'), '60');
  assert.equal(await fieldText(page, 'nioFreq'), '7.112');
  assert.equal(await openDialogs(page), 0);
  await page.close();
});

test('a pitch undone from outside its field is taken at once, as if the field were left', async () => {
  const page = await open();
  await retype(page, 'nSpacing', '3');
  await page.keyboard.press('Tab');
  assert.deepEqual(await labelTexts(page), labelsAfterEdit({ nSpacing: '3', nioSpacingIn: '0.1181' }, desktopLabels()));
  // the Undo button: the focus is on it, not in the pitch
  await page.click('#undo');
  assert.equal(await fieldText(page, 'nSpacing'), '2.0');
  // back to the design the efficiency was evaluated for: nothing marked
  assert.deepEqual(await marks(page), {}, 'nothing waits for the pitch to be left');
  assert.deepEqual(await labelTexts(page), desktopLabels());
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('composed text goes through the field rules once, on commit', async () => {
  const page = await open();
  const cdp = await page.context().newCDPSession(page);
  // [row, compositions, committed text, field text after]
  const rows = [
    ['digits', ['1', '14'], '14', '14'],
    // a composition the field rules refuse leaves the field as it was
    ['letters', ['a', 'ab'], 'ab', '7.100'],
  ];
  for (const [row, steps, commit, after] of rows) {
    await page.click('#nioFreq');
    await page.$eval('#nioFreq', (i) => i.setSelectionRange(0, i.value.length));
    for (const text of steps) await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await cdp.send('Input.insertText', { text: commit });
    assert.equal(await fieldText(page, 'nioFreq'), after, row);
    assert.deepEqual(await labelTexts(page), labelsAfterEdit({ nioFreq: after }, desktopLabels()), row);
    await page.keyboard.press('Control+A');
    await page.keyboard.type('7.100');
  }
  await page.close();
});

test('Enter moves to the next field, which a phone keyboard shows as next', async () => {
  const page = await open();
  const order = await page.$$eval('#sheet input', (is) => is.map((i) => i.id));
  await page.click(`#${order[0]}`);
  await page.keyboard.press('Enter');
  assert.equal(await focusedId(page), order[1]);
  assert.deepEqual(await page.$$eval('#sheet input', (is) => [...new Set(is.map((i) => i.enterKeyHint))]), ['next']);
  await page.close();
});

test('a screen reader hears unique names, the invalid field, the status line and one summary', async () => {
  const page = await open();
  const cdp = await page.context().newCDPSession(page);
  await retype(page, 'nioFreq', '0');
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  // every field and result as the tree gives it to a screen reader: named,
  // each name once, in words
  const entryNames = nodes.filter((n) => ['textbox', 'status'].includes(n.role?.value) && n.name?.value).map((n) => n.name.value);
  assert.ok(entryNames.length >= 16 + 28, `${entryNames.length} named fields and results`);
  assert.equal(new Set(entryNames).size, entryNames.length, 'names unique');
  for (const name of entryNames) assert.doesNotMatch(name, /\b(uH|pF|mm|kHz|MHz)\b/, name);
  assert.ok(
    entryNames.some((n) => n.startsWith('Tuning coil, inductance, microhenries')),
    'units in words',
  );
  const freq = nodes.find((n) => n.name?.value === 'Cylinder, frequency, megahertz');
  assert.equal(freq.properties.find((p) => p.name === 'invalid')?.value.value, 'true');
  const status = nodes.find(
    (n) =>
      n.role?.value === 'status' &&
      n.name?.value !== undefined &&
      nodes.some((c) => n.childIds?.includes(c.nodeId) && c.name?.value?.startsWith('Floating point')),
  );
  assert.ok(status, 'the status line reads the fault');
  // the same fault again, on the next key, is not announced again
  await page.evaluate(() => {
    window.statusUpdates = 0;
    new MutationObserver(() => {
      window.statusUpdates += 1;
    }).observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
  });
  await page.keyboard.type('0');
  assert.equal(await fieldText(page, 'nioFreq'), '00');
  assert.equal(await page.evaluate(() => window.statusUpdates), 0);
  await page.keyboard.press('Control+A');
  // the results that changed, once typing pauses, in one update
  await page.evaluate(() => {
    window.summaryUpdates = 0;
    new MutationObserver(() => {
      window.summaryUpdates += 1;
    }).observe(document.getElementById('summary'), { childList: true, characterData: true, subtree: true });
  });
  await page.keyboard.type('14.2');
  assert.equal(await page.evaluate(() => window.summaryUpdates), 0, 'nothing read out while typing');
  await page.waitForFunction(() => window.summaryUpdates > 0, null, afterPause);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.summaryUpdates), 1);
  const summary = await page.$eval('#summary', (s) => s.textContent);
  assert.match(summary, /^Results: Cylinder, reactance, ohms: \d/);
  assert.ok(!summary.includes('Cylinder length'), 'unchanged results are not read out');
  await page.close();
});

test('a link notice is two lines at most, by caption and reason; the tab title carries the design', async () => {
  const many = Array.from({ length: 40 }, (_, k) => `unknown${k}=1`).join('&');
  const page = await open(`#${many}&nioFreq=14%002&nioCylDia=60`);
  const notice = await page.$$eval('#linkNotice span', (ls) => ls.map((l) => l.textContent));
  assert.deepEqual(notice, [
    'Ignored from the link: 41 entries.',
    'unknown0 (not a field); unknown1 (not a field); unknown2 (not a field); \u2026',
  ]);
  // two lines at a phone's width too
  for (const width of [1280, 320]) {
    await page.setViewportSize({ width, height: 800 });
    const [lineHeight, height] = await page.$eval('#linkNotice span', (l) => [
      l.getBoundingClientRect().height,
      l.parentElement.clientHeight - parseFloat(getComputedStyle(l.parentElement).paddingTop) * 2,
    ]);
    assert.ok(height <= 2 * lineHeight + 1, `notice ${height} px high at ${width} px`);
  }
  assert.equal(await page.title(), 'Dorvane \u00b7 7.100 MHz \u00b7 60 mm');
  await retype(page, 'nioFreq', '14');
  await page.waitForFunction(() => document.title === 'Dorvane \u00b7 14 MHz \u00b7 60 mm', null, afterPause);
  await page.close();
  const malformed = await open('#nioFreq=14%2');
  assert.deepEqual(await malformed.$$eval('#linkNotice span', (ls) => ls.map((l) => l.textContent)), [
    'Ignored from the link: 1 entry.',
    'Cylinder, frequency, megahertz (a malformed %-escape)',
  ]);
  await malformed.close();
});

test('the page reaches nothing and runs only its own script', async () => {
  const page = await open();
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
  await page.close();

  // typed into and printed: no request beyond the page itself, no refused style or script
  const quiet = await open();
  await retype(quiet, 'nioCylDia', '60');
  await quiet.mouse.click(3, 790);
  await quiet.pdf();
  // the page itself, and the NEC-2 engine's worker made from the page's own data
  assert.deepEqual(
    quiet.requests.filter((u) => !u.startsWith('file:') && !u.startsWith('blob:null/')),
    [],
  );
  assert.equal(quiet.requests.filter((u) => u.startsWith('file:')).length, 1, quiet.requests.join());
  assert.ok(quiet.requests.filter((u) => u.startsWith('blob:')).length <= 1, quiet.requests.join());
  assert.deepEqual(await quiet.evaluate(() => window.policyViolations), []);
  assert.deepEqual(quiet.errors, []);
  const policy = await quiet.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  assert.match(policy, /base-uri 'none'/);
  assert.match(policy, /form-action 'none'/);
  assert.doesNotMatch(policy, /unsafe-inline/);
  await quiet.close();
});

// A browser that cannot start the page, or a damaged page, must say so
// rather than show an empty sheet as if it were still loading.
test('a page that cannot start says why in the status line', async () => {
  const damagedFile = join(mkdtempSync(join(tmpdir(), 'dorvane-damaged-')), 'dorvane.html');
  const whole = readFileSync(fileURLToPath(pageUrl()), 'utf8');
  // valid base64, but not a deflate stream
  writeFileSync(damagedFile, whole.replace(/(<script id="dorvane-wasm"[^>]*>)[^<]*/, `$1${'/////'.repeat(40)}`));
  const cases = [
    {
      name: 'no-decompression-stream',
      url: pageUrl(),
      init: () => {
        delete window.DecompressionStream;
      },
      status:
        "This browser cannot open this page: it lacks DecompressionStream, which unpacks the page's " +
        'calculator (Chrome and Edge 103, Firefox 113 and Safari 16.4 have it).',
    },
    {
      name: 'damaged-data',
      url: pathToFileURL(damagedFile).href,
      init: () => {},
      status: 'This page is damaged: its calculator cannot be unpacked. Save the page again from where it came.',
    },
  ];
  for (const c of cases) {
    const page = await browser.newPage();
    await page.addInitScript(c.init);
    await page.goto(c.url);
    await page.waitForSelector('#sheet[aria-busy=false]');
    assert.equal(await statusText(page), c.status, c.name);
    assert.ok(await page.$eval('#status', (s) => s.checkVisibility()), `${c.name}: the line is on screen`);
    await page.close();
  }
});

test('Copy link puts the address with the fields as they stand on the clipboard', async () => {
  const page = await open();
  await retype(page, 'nioFreq', '14');
  await page.click('#copyLink');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Link copied.');
  // pasted with real keys into a plain text box of the test's own
  await page.evaluate(() => {
    const box = document.createElement('textarea');
    box.id = 'pasteHere';
    document.body.appendChild(box);
  });
  await page.click('#pasteHere');
  await page.keyboard.press('Control+V');
  const pasted = await page.$eval('#pasteHere', (t) => t.value);
  assert.equal(pasted, await page.evaluate(() => location.href));
  assert.match(pasted, /#nioFaktor=12\.85&nioCylDia=50\.80&nioCylDiaIn=2\.000&nioFreq=14&/);
  await page.close();
});

test('printing takes a waiting pitch, and typing on in the field waits for the next exit', async () => {
  const page = await open();
  const before = await labelTexts(page);
  await retype(page, 'nSpacing', '3');
  // the print dialog's event; the focus stays in the field
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  assert.equal((await labelTexts(page)).nTurns, '22');
  await page.$eval('#nSpacing', (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type('4');
  assert.deepEqual(await marks(page), { ...pitchMarks, ...earlierMarks });
  await page.mouse.click(3, 790);
  const expected = desktopLabels({ nSpacing: '4', nioSpacingIn: '0.1575' });
  for (const id of efficiencyLabels) expected[id] = before[id];
  assert.deepEqual(await labelTexts(page), expected);
  await page.close();
});
