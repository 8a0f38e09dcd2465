// How the page starts, in chromium: the default design is written into the
// page when it is built and painted before the model runs; a link's design
// is in the first frame too; what is typed before the model holds the fields
// is not taken by the browser but handed to the model in order.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { launch, pageUrl } from './browser.mjs';

const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
// Label texts as the desktop's model gives them for the same field texts.
function desktopLabels(inputs = {}) {
  const out = execFileSync(sheetTool, ['--json', ...Object.entries(inputs).map(([n, t]) => `${n}=${t}`)], { encoding: 'utf8' });
  return Object.fromEntries(Object.entries(JSON.parse(out).labels).map(([n, l]) => [n, l.text]));
}

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The sheet as the first frame that shows it has it, and whether the model's
// glue had run by then (it defines DorvaneModel).
const watchFirstFrame = () => {
  const read = () => ({
    labels: Object.fromEntries([...document.querySelectorAll('#sheet output')].map((o) => [o.id, o.textContent])),
    fields: Object.fromEntries([...document.querySelectorAll('#sheet input')].map((i) => [i.id, i.value])),
    title: document.title,
    undoDisabled: document.getElementById('undo')?.disabled,
    // the sheet's texts drawn, or kept back until the page script has shown its design
    textsShown: [...document.querySelectorAll('#sheet input, #sheet output')].every(
      (e) => getComputedStyle(e).color !== 'rgba(0, 0, 0, 0)',
    ),
  });
  window.__firstFrame = new Promise((resolve) => {
    const frame = () =>
      document.getElementById('sheetScript')
        ? resolve({ ...read(), modelStarted: typeof window.DorvaneModel === 'function' })
        : requestAnimationFrame(frame);
    requestAnimationFrame(frame);
  });
  window.__read = read;
};

const link = { nioCylDia: '63.5', nioFreq: '10.125' };
const fragment = `#${Object.entries(link)
  .map(([n, t]) => `${n}=${t}`)
  .join('&')}`;
const cases = [
  { name: 'default design, wide', width: 1280, fragment: '', modelBeforePaint: false },
  { name: 'default design, phone', width: 360, fragment: '', modelBeforePaint: false },
  // a link needs the model before its design can be shown
  { name: 'shared link, wide', width: 1280, fragment, modelBeforePaint: true },
  { name: 'shared link, phone', width: 360, fragment, modelBeforePaint: true },
];
for (const c of cases) {
  test(`the first frame shows the whole design, and the model's start changes nothing: ${c.name}`, async () => {
    const page = await browser.newPage({ viewport: { width: c.width, height: 800 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.addInitScript(watchFirstFrame);
    await page.goto(pageUrl(c.fragment));
    const first = await page.evaluate(() => window.__firstFrame);
    await page.waitForSelector('#sheet[aria-busy=false]');
    const started = await page.evaluate(() => window.__read());
    assert.equal(first.modelStarted, c.modelBeforePaint);
    assert.equal(started.textsShown, true);
    // Under a heavy load chromium may paint a link's page before its script
    // has run; the texts the page was built with are then not shown.
    if (!first.textsShown) {
      assert.ok(c.fragment, 'the default design was painted with its texts hidden');
      return page.close();
    }
    const expected = desktopLabels(c.fragment ? link : {});
    for (const id of Object.keys(expected)) assert.equal(first.labels[id], expected[id], id);
    assert.deepEqual(first, { ...started, modelStarted: c.modelBeforePaint });
    assert.equal(first.undoDisabled, true);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// The model is held back from the page script until the test lets it go,
// as a slow start would hold it.
const holdModel = () => {
  let release;
  const gate = new Promise((r) => {
    release = r;
  });
  window.__releaseModel = release;
  let model;
  Object.defineProperty(window, 'dorvaneModel', {
    set(p) {
      model = p;
    },
    get() {
      return model.then(async (M) => {
        await gate;
        return M;
      });
    },
  });
};
async function typeInto(page, id, keys) {
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type(keys);
}
const sheetState = (page) => page.evaluate(() => window.__read());

test('keys typed before the model holds the fields are not taken by the browser, then go through the field rules', async () => {
  // the same keys typed once the page has started
  const reference = await browser.newPage();
  await reference.addInitScript(watchFirstFrame);
  await reference.goto(pageUrl());
  await reference.waitForSelector('#sheet[aria-busy=false]');
  await typeInto(reference, 'nioCylDia', '63.5x');
  await reference.keyboard.press('Backspace');
  const typedLate = await sheetState(reference);
  const caretLate = await reference.$eval('#nioCylDia', (i) => [i.selectionStart, i.selectionEnd].join());
  await reference.close();

  const page = await browser.newPage();
  await page.addInitScript(watchFirstFrame);
  await page.addInitScript(holdModel);
  await page.goto(pageUrl());
  await page.evaluate(() => window.__firstFrame);
  const opened = await sheetState(page);
  // 'x' is refused by the field rules; Backspace takes back the 5
  await typeInto(page, 'nioCylDia', '63.5x');
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(100);
  assert.deepEqual(await sheetState(page), opened, 'the sheet changed before the model held it');
  assert.equal(await page.$eval('#sheet', (s) => s.getAttribute('aria-busy')), 'true');

  await page.evaluate(() => window.__releaseModel());
  await page.waitForSelector('#sheet[aria-busy=false]');
  const typedEarly = await sheetState(page);
  assert.notDeepEqual(typedEarly.labels, opened.labels);
  // the title follows once typing pauses
  const now = ({ labels, fields }) => ({ labels, fields });
  assert.deepEqual(now(typedEarly), now(typedLate));
  assert.equal(await page.$eval('#nioCylDia', (i) => [i.selectionStart, i.selectionEnd].join()), caretLate);
  // Undo takes the early typing back as one step
  await page.keyboard.press('Control+z');
  assert.deepEqual((await sheetState(page)).fields, opened.fields);
  await page.close();
});

test('a link painted before its script has shown the design shows none of the texts the page was built with', async () => {
  const page = await browser.newPage();
  await page.addInitScript(watchFirstFrame);
  await page.addInitScript(holdModel);
  await page.goto(pageUrl(fragment));
  const first = await page.evaluate(() => window.__firstFrame);
  assert.equal(first.labels.nlblCylLen, desktopLabels().nlblCylLen, 'the built texts are in the markup');
  assert.equal(first.textsShown, false);
  await page.evaluate(() => window.__releaseModel());
  await page.waitForSelector('#sheet[aria-busy=false]');
  const shown = await sheetState(page);
  assert.equal(shown.textsShown, true);
  assert.equal(shown.labels.nlblCylLen, desktopLabels(link).nlblCylLen);
  await page.close();
});
