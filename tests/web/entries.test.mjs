// The page's links and its own entries in chromium: links of any length, the
// power kept in the link, pastes with a unit, a refused key, and the
// controls (reset and undo of the power, Redo, the rough figures' update).
import { before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { launch, pageUrl } from './browser.mjs';

const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open(fragment = '', timeout = 30000) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(pageUrl(fragment), { timeout });
  await page.waitForSelector('#sheet[aria-busy=false]', { timeout });
  await page.waitForSelector('#roughFigures', { timeout });
  page.errors = errors;
  return page;
}

const fieldText = (page, id) => page.$eval(`#${id}`, (i) => i.value);
const statusText = (page) => page.$eval('#status', (s) => s.textContent);
const linkNotice = (page) => page.$eval('#linkNotice', (n) => (n.hidden ? '' : n.textContent));
const labelTexts = (page) => page.$$eval('#sheet output', (os) => os.map((o) => o.textContent));
const linkEntry = (page, name) => page.evaluate((n) => new URLSearchParams(location.hash.slice(1)).get(n), name);
const waitForLink = (page, name, text) =>
  page.waitForFunction(([n, t]) => new URLSearchParams(location.hash.slice(1)).get(n) === t, [name, text]);

// Pastes `text` with the browser's own keys, copied from a box of the test's own.
async function paste(page, id, text) {
  await page.evaluate((t) => {
    const box = document.createElement('textarea');
    box.id = 'clip';
    box.value = t;
    document.body.append(box);
  }, text);
  await page.click('#clip');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+C');
  await page.$eval('#clip', (b) => b.remove());
  await page.click(`#${id}`);
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
}

for (const [name, length] of [
  ['100 kB', 100000],
  ['2 MB', 2 * 1024 * 1024 - 200],
]) {
  test(`a link of ${name} opens with what it can read and says what it ignored`, async () => {
    const url = pageUrl('#nioCylDia=60&nioFreq=');
    const fragment = `#nioCylDia=60&nioFreq=${'1'.repeat(length - url.length)}`;
    assert.equal(pageUrl(fragment).length, length);
    // the browser takes its time over an address this long, more so driven from outside
    const page = await open(fragment, 240000);
    assert.equal(await fieldText(page, 'nioCylDia'), '60');
    assert.equal(await fieldText(page, 'nioFreq'), '7.100');
    assert.ok(
      (await labelTexts(page)).every((t) => t !== ''),
      'every result shown',
    );
    assert.equal(await linkNotice(page), 'Ignored from the link: 1 entry.Cylinder, frequency, megahertz (not a number the field can hold)');
    assert.deepEqual(page.errors, []);
    // the address is rewritten with what was read, and the controls work
    assert.equal(await linkEntry(page, 'nioFreq'), '7.100');
    await page.click('#reset');
    assert.equal(await fieldText(page, 'nioCylDia'), '50.80');
    await page.click('#undo');
    assert.equal(await fieldText(page, 'nioCylDia'), '60');
    // and a paste of the same length is refused, with the fields as they were
    await page.evaluate((n) => navigator.clipboard.writeText('1'.repeat(n)), length);
    await page.click('#nioCylDia');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    assert.equal(await fieldText(page, 'nioCylDia'), '60');
    assert.equal(await statusText(page), 'Not pasted: this field takes a number, with or without mm after it.');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('every link the page writes opens as the design it was written from, power and all', async () => {
  const page = await open();
  await page.click('#nioFreq');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('3,6');
  // the efficiency evaluated for this design, as a link opened evaluates it
  await page.click('#nioMeasBW');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('60');
  await page.click('#power');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('400 W');
  await page.click('#copyLink');
  await waitForLink(page, 'power', '400 W');
  const link = await page.evaluate(() => location.href);
  const shown = await labelTexts(page);
  const figures = await page.$$eval('#roughFigures output', (os) => os.map((o) => o.textContent));
  assert.equal(await page.$eval('#powerError', (e) => e.textContent), '');

  const opened = await open(link.slice(link.indexOf('#')));
  assert.equal(await linkNotice(opened), '');
  assert.equal(await fieldText(opened, 'nioFreq'), '3,6');
  assert.equal(await opened.inputValue('#power'), '400 W');
  assert.deepEqual(await opened.$$eval('#roughFigures output', (os) => os.map((o) => o.textContent)), figures);
  // the address keeps the power: a reload or a bookmark gets it back
  assert.equal(await opened.evaluate(() => location.href), link);
  await opened.reload();
  await opened.waitForSelector('#roughFigures');
  assert.equal(await opened.inputValue('#power'), '400 W');
  assert.deepEqual(await labelTexts(opened), shown);
  await page.context().close();
  await opened.context().close();
});

test("a paste of a number with the field's unit takes the number and says so; others say why not", async () => {
  const page = await open();
  for (const [id, pasted, text, status] of [
    ['nioFreq', '14.2 MHz', '14.2', 'Pasted 14.2 from “14.2 MHz”.'],
    ['nioCylDiaIn', '2"', '2', 'Pasted 2 from “2"”.'],
    ['nioSourceCoilC', '80Ω', '80', 'Pasted 80 from “80Ω”.'],
    ['nioMeasBW', '120 kHz', '120', 'Pasted 120 from “120 kHz”.'],
  ]) {
    await paste(page, id, pasted);
    assert.equal(await fieldText(page, id), text, pasted);
    assert.equal(await statusText(page), status);
  }
  // typed and pasted alike, the inch diameter carried its millimetre partner
  assert.equal(await fieldText(page, 'nioCylDia'), '50.80');
  await paste(page, 'nioFreq', '14.2 kHz');
  assert.equal(await fieldText(page, 'nioFreq'), '14.2');
  assert.equal(await statusText(page), 'Not pasted: this field takes a number, with or without MHz after it.');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a refused key leaves the text, caret and selection as they were', async () => {
  const page = await open();
  await page.click('#nioCylDia');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('x');
  assert.deepEqual(await page.$eval('#nioCylDia', (i) => [i.value, i.selectionStart, i.selectionEnd]), ['50.80', 0, 5]);
  // so the next digits replace the selection
  await page.keyboard.type('60');
  assert.equal(await fieldText(page, 'nioCylDia'), '60');
  await page.$eval('#nioCylDia', (i) => i.setSelectionRange(1, 1));
  await page.keyboard.type('.,');
  assert.deepEqual(await page.$eval('#nioCylDia', (i) => [i.value, i.selectionStart, i.selectionEnd]), ['6.0', 2, 2]);
  await page.context().close();
});

test('the power resets and undoes like a field; Redo stands beside Undo', async () => {
  const page = await open();
  assert.equal(await page.isDisabled('#redo'), true);
  // one edit (keys typed apart by more than a pause would be steps of their own)
  await page.fill('#power', '400');
  await page.click('#reset');
  await page.waitForFunction(() => document.getElementById('power').value === '100');
  assert.equal(await linkEntry(page, 'power'), null);
  await page.click('#undo');
  await page.waitForFunction(() => document.getElementById('power').value === '400');
  await page.click('#undo');
  await page.waitForFunction(() => document.getElementById('power').value === '100');
  assert.equal(await page.isDisabled('#redo'), false);
  await page.click('#redo');
  await page.waitForFunction(() => document.getElementById('power').value === '400');
  await waitForLink(page, 'power', '400');
  await page.context().close();
});

test("the rough figures' mark updates them from the measured band width, and undo takes it back", async () => {
  const page = await open();
  const rr = () => page.$eval('#nRR', (o) => [o.textContent, o.dataset.state ?? '']);
  const before = await rr();
  const bandWidth = await fieldText(page, 'nioMeasBW');
  await page.click('#nioFreq');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('3.6');
  await page.waitForSelector('#updateFromBandWidth:not([hidden])');
  assert.deepEqual(await rr(), [before[0], 'earlier']);
  await page.screenshot({ path: `${shots}rough-update.png` });
  await page.click('#updateFromBandWidth');
  const updated = await rr();
  assert.equal(updated[1], '');
  assert.notEqual(updated[0], before[0]);
  assert.equal(await fieldText(page, 'nioMeasBW'), bandWidth);
  await page.waitForSelector('#updateFromBandWidth', { state: 'hidden' });
  await page.click('#undo');
  assert.deepEqual(await rr(), [before[0], 'earlier']);
  assert.equal(await fieldText(page, 'nioFreq'), '3.6');
  await page.click('#redo');
  assert.deepEqual(await rr(), updated);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
