// The page in a real browser, driven by real key events: the default design,
// typing and partners, the pitch fields' exit, the exit-check messages and a
// fault box, shared links, both widths and the printed page. Screenshots go
// to build-web/screenshots/ to be looked at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { launch, pageUrl } from './browser.mjs';

const sheetTool = process.env.DORVANE_SHEET ||
  new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
const shots = process.env.DORVANE_SCREENSHOTS ||
  new URL('../../build-web/screenshots/', import.meta.url).pathname;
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
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function open(fragment = '', width = 1280) {
  const page = await browser.newPage({ viewport: { width, height: 800 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#sheet[aria-busy=false]');
  page.errors = errors;
  return page;
}

const labelTexts = (page) => page.$$eval('output', (os) => Object.fromEntries(os.map((o) => [o.id, o.textContent])));
const fieldText = (page, id) => page.$eval(`#${id}`, (i) => i.value);
const dialogText = (page) => page.$eval('#box', (d) => (d.open ? d.querySelector('#boxText').textContent : null));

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
  const names = await page.$$eval('input, output', (els) => Object.fromEntries(els.map((e) => [e.id, e.getAttribute('aria-label')])));
  assert.equal(Object.keys(names).length, 16 + 28);
  assert.equal(names.nioCylDia, 'Cylinder diameter, mm');
  assert.equal(names.nioFaktor, 'Length/Diameter');
  assert.equal(names.nlblSelfCap, 'Cylinder C, pF d');
  assert.equal(names.nCalcEffdB, 'Calculated antenna efficiency, dB');
  // the accessibility tree, as a screen reader gets it
  const snapshot = await page.locator('#GroupBox1').ariaSnapshot();
  assert.match(snapshot, /textbox "Cylinder diameter, mm": "50\.80"/);
  assert.match(snapshot, /"Cylinder length, mm".*652\.8/s);
  assert.equal(await page.$eval('#GroupBox2 legend', (l) => l.textContent), ' Tuning coil ');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('typing 60 into the cylinder diameter sets every coil and the results of an all-60 design', async () => {
  const page = await open();
  await retype(page, 'nioCylDia', '6');
  assert.equal(await fieldText(page, 'nioCylDiaIn'), '0.236');
  await page.keyboard.type('0');
  for (const id of ['nioTuneCoilDia', 'nioPhasingCoilDia', 'nioSourceCoilDia'])
    assert.equal(await fieldText(page, id), '60.00', id);
  for (const id of ['nioCylDiaIn', 'nioTuneCoilDiaIn', 'nioPhasingCoilDiaIn', 'nioSourceCoilDiaIn'])
    assert.equal(await fieldText(page, id), '2.362', id);
  const expected = labelsAfterEdit({ nioCylDia: '60', nioCylDiaIn: '2.362', nioTuneCoilDia: '60.00',
    nioTuneCoilDiaIn: '2.362', nioPhasingCoilDia: '60.00', nioPhasingCoilDiaIn: '2.362',
    nioSourceCoilDia: '60.00', nioSourceCoilDiaIn: '2.362' }, desktopLabels());
  assert.deepEqual(await labelTexts(page), expected);
  // the address follows once typing pauses
  await page.waitForFunction(() => /nioCylDia=60&/.test(location.hash), null, { timeout: 2000 });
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
  const page = await open('#nioFreq=0,001');
  const texts = desktopLabels({ nioFreq: '0,001' });
  // Each model text set in a span styled as its label, measured by layout.
  const expected = await page.$$eval('output', (os, texts) => Object.fromEntries(os.map((o) => {
    const span = document.createElement('span');
    span.style.cssText = 'position:absolute;white-space:pre';
    const style = getComputedStyle(o);
    for (const p of ['fontFamily', 'fontSize', 'fontStyle', 'fontWeight', 'fontStretch', 'fontKerning'])
      span.style[p] = style[p];
    span.textContent = texts[o.id];
    document.body.appendChild(span);
    const wide = span.getBoundingClientRect().width > o.clientWidth - 6;
    span.remove();
    return [o.id, wide ? '*********' : texts[o.id]];
  })), texts);
  assert.deepEqual(await labelTexts(page), expected);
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
  assert.equal(await dialogText(page), 'The spacing must be equal to or bigger than the wire diameter!');
  assert.equal(await page.$eval('#boxTitle', (t) => t.textContent), 'Dorvane');
  await page.screenshot({ path: `${shots}message-box.png` });
  await page.keyboard.press('Enter');
  assert.equal(await dialogText(page), null);
  assert.equal((await labelTexts(page)).nTurnsPerCm, '3.3', 'a failed check recalculates nothing');
  await page.close();
});

test('an oversized wire is reported while typing and again when left', async () => {
  const page = await open();
  await retype(page, 'nWireDia', '3');
  assert.equal(await dialogText(page), 'Wire diameter must be less or equal spacing!');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'nWireDia', 'focus back in the field');
  await page.click('#nioFreq');
  assert.equal(await dialogText(page), 'The wire diameter must be equal to or smaller than the wire spacing!');
  await page.keyboard.press('Escape');
  await page.close();
});

test('a fault is reported in a box and keeps the labels after its step', async () => {
  const page = await open();
  await retype(page, 'nioFreq', '0');
  assert.equal(await dialogText(page), 'Floating point division by zero.');
  const shown = await labelTexts(page);
  assert.equal(shown.nlblSelfCap, '18.2');
  assert.equal(shown.nRFRes, '0.6', 'written before the fault, kept');
  await page.keyboard.press('Enter');
  await page.keyboard.type('3');
  assert.equal(await dialogText(page), null);
  assert.equal((await labelTexts(page)).nWireLenPhasingCoil, '1666.7');
  await page.close();
});

test('a shared link opens its design; what a field could not hold is named and ignored', async () => {
  const page = await open('#nioCylDia=60&nioFreq=14%2C2&bogus=1&nioFaktor=abc&nioMeasBW=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E');
  assert.equal(await fieldText(page, 'nioCylDia'), '60');
  assert.equal(await fieldText(page, 'nioFreq'), '14,2');
  assert.equal(await fieldText(page, 'nioFaktor'), '12.85');
  assert.deepEqual(await labelTexts(page), desktopLabels({ nioCylDia: '60', nioFreq: '14,2' }));
  const notice = await page.$eval('#linkNotice', (n) => (n.hidden ? '' : n.textContent));
  assert.match(notice, /bogus, nioFaktor, nioMeasBW\.$/);
  assert.equal(await page.$$eval('img', (i) => i.length), 0);
  assert.equal(await dialogText(page), null);
  // the address now holds all sixteen texts, and reopens the same design
  const hash = await page.evaluate(() => location.hash);
  assert.equal(hash.split('&').length, 16);
  const again = await open(hash);
  assert.deepEqual(await labelTexts(again), await labelTexts(page));
  // an edit reaches the address at once when the page loses the focus, as
  // it does when the address bar is used to copy or bookmark the link
  await retype(again, 'nioFaktor', '9');
  const left = await again.evaluate(() => { window.dispatchEvent(new Event('blur')); return location.hash; });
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
  const order = await phone.$$eval('fieldset', (fs) => fs.map((f) => f.id));
  assert.deepEqual(order, ['GroupBox1', 'GroupBox6', 'GroupBox2', 'GroupBox7', 'GroupBox3', 'GroupBox9',
    'GroupBox4', 'GroupBox10', 'GroupBox8']);
  const [a, b] = [await box(phone, 'GroupBox1'), await box(phone, 'GroupBox6')];
  assert.ok(b.top >= a.bottom && Math.abs(a.left - b.left) < 1, 'stacked');
  assert.ok(a.right <= 360 && (await phone.evaluate(() => document.documentElement.scrollWidth)) <= 360, 'nothing wider than the phone');
  const field = await box(phone, 'nioFreq');
  assert.ok(field.height >= 44, `a field ${field.height} px high`);
  assert.equal(await phone.$eval('#nioFreq', (i) => i.inputMode), 'decimal');
  await phone.screenshot({ path: `${shots}page-360.png`, fullPage: true });
  await phone.close();
});

test('printing gives one A4 page with every input, every result and the date', async () => {
  const page = await open();
  await page.emulateMedia({ media: 'print' });
  const hidden = await page.$$eval('input, output, #printDate', (els) => els.filter((e) => !e.getClientRects().length).length);
  assert.equal(hidden, 0);
  // Today in the machine's time zone, by a formatter the page does not use.
  const today = new Date();
  const [printedOn, printedText] = await page.$eval('#printDate', (t) => [t.dateTime, t.textContent]);
  assert.equal(printedOn, today.toLocaleDateString('sv-SE'));
  assert.equal(printedText, today.toLocaleDateString('en-GB', { day: 'numeric', month: 'long', year: 'numeric' }));
  const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  writeFileSync(`${shots}printed.pdf`, pdf);
  const pages = pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || [];
  assert.equal(pages.length, 1);
  await page.close();
});
