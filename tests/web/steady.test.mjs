// The sheet stays under the pointer: focusing a field shows its help without
// moving any field or result by even a pixel, at a window's and a phone's
// width, in English and in the languages with the longest help; and a
// double-click on a field of a freshly opened page edits that field, not
// one that slid under the pointer between the two clicks.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, pageUrl } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const widths = [
  { name: '1280 px', context: { viewport: { width: 1280, height: 800 } } },
  // a phone held upright: touch, its coarse pointer and its own pixel ratio
  { name: '390 px', context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

async function open(width, fragment = '', context = null) {
  const page = await (context ?? (await browser.newContext(width.context))).newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  // the height of the help's room in every frame drawn since the sheet was
  // first there, as it was to be drawn ('none': no room yet)
  await page.addInitScript(() => {
    window.roomHeights = [];
    const frame = () => {
      if (document.getElementById('sheet')) {
        const room = document.getElementById('fieldHelp');
        const height = room ? Math.round(room.getBoundingClientRect().height * 100) / 100 : 'none';
        if (window.roomHeights.at(-1) !== height) window.roomHeights.push(height);
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#sheet[aria-busy=false]');
  return page;
}

// Where every field and result of the sheet is on the page (not in the
// viewport: a phone scrolls a focused field into view).
const places = (page) =>
  page.$$eval('#sheet :is(input, output)', (boxes) =>
    Object.fromEntries(
      boxes.map((b) => {
        const r = b.getBoundingClientRect();
        return [b.id, [r.left + scrollX, r.top + scrollY, r.width, r.height].map((v) => Math.round(v * 100) / 100)];
      }),
    ),
  );
const fieldIds = (page) => page.$$eval('#sheet input[data-index]', (inputs) => inputs.map((i) => i.id));
// The help's text a reader sees: what of it is laid out and not hidden.
const shownHelp = (page) =>
  page.$eval('#fieldHelp', (room) => {
    const texts = [];
    for (let walk = document.createTreeWalker(room, NodeFilter.SHOW_TEXT); walk.nextNode();) {
      const e = walk.currentNode.parentElement;
      if (e.getClientRects().length && getComputedStyle(e).visibility === 'visible') texts.push(walk.currentNode.data);
    }
    return texts.join('');
  });

for (const lang of ['en', 'de', 'fr']) {
  for (const width of widths) {
    test(`${lang}, ${width.name}: focusing each field shows its help and moves no field or result`, async () => {
      const page = await open(width, lang === 'en' ? '' : `#lang=${lang}`);
      const start = await places(page);
      const moved = [];
      for (const id of await fieldIds(page)) {
        if (width.context.hasTouch) await page.tap(`#${id}`);
        else await page.click(`#${id}`);
        assert.equal(await page.evaluate(() => document.activeElement.id), id);
        // what is read with the field is what is shown for it
        const described = await page.$eval(`#${id}`, (i) =>
          i
            .getAttribute('aria-describedby')
            .split(' ')
            .map((d) => document.getElementById(d).textContent)
            .join(' '),
        );
        const help = await shownHelp(page);
        assert.ok(help.length > 30 && described.includes(help), `${id}: shown "${help}", described "${described}"`);
        const now = await places(page);
        for (const [box, at] of Object.entries(now))
          if (at.join() !== start[box].join()) moved.push(`${box} after ${id}: ${start[box]} to ${at}`);
      }
      assert.deepEqual(moved.slice(0, 8), []);
      // The room was the same from the first frame the sheet was drawn in. (In
      // another language the page may be drawn once in English before its
      // texts are shown in the reader's; English is drawn as it is built.)
      if (lang === 'en') {
        const heights = await page.evaluate(() => window.roomHeights);
        assert.ok(heights.length === 1 && heights[0] > 0, `the room's heights, frame by frame: ${heights.join(', ')}`);
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
}

for (const width of widths) {
  test(`${width.name}: a double-click on any field of a freshly opened page edits that field`, async () => {
    const wrong = [];
    const context = await browser.newContext(width.context);
    const first = await open(width, '', context);
    const ids = await fieldIds(first);
    await first.close();
    for (const id of ids) {
      const page = await open(width, '', context);
      const typed = () => page.$eval(`#${id}`, (i) => i.value);
      const before = await typed();
      await page.dblclick(`#${id}`);
      await page.keyboard.type('7');
      // the field edited is the one double-clicked (a twin may follow it)
      const focused = await page.evaluate(() => document.activeElement.id);
      const after = await typed();
      if (focused !== id || !after.includes('7') || after === before)
        wrong.push(`${id}: typed into ${focused || 'nothing'}; "${before}" became "${after}"`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
    await context.close();
    assert.deepEqual(wrong, []);
  });
}

test('the help takes no room on paper', async () => {
  const page = await open(widths[0]);
  await page.click('#nioFreq');
  assert.ok((await page.$eval('#fieldHelp', (r) => r.getBoundingClientRect().height)) > 0);
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.$eval('#fieldHelp', (r) => r.getClientRects().length), 0);
  await page.context().close();
});

// Typing a 0 into the frequency brings up the fault and the line under it
// saying what to do; a 7 clears both. The line's room is kept, so no field
// or result moves for it: at most by what the status line itself grew, which
// on a phone takes several lines and scrolls with the page.
for (const lang of ['en', 'de']) {
  for (const width of widths) {
    test(`${lang}, ${width.name}: the line under a fault comes and goes without moving the sheet`, async () => {
      const page = await open(width, lang === 'en' ? '' : `#lang=${lang}`);
      const heights = () =>
        page.evaluate(() => ['status', 'adviceRoom'].map((id) => document.getElementById(id).getBoundingClientRect().height));
      const start = await places(page);
      const [status0, room0] = await heights();
      const moved = async () => {
        const [status, room] = await heights();
        assert.equal(room, room0, "the line's room");
        const now = await places(page);
        return Object.keys(now).filter(
          (box) => now[box][0] !== start[box][0] || Math.abs(now[box][1] - start[box][1] - (status - status0)) > 0.02,
        );
      };
      if (width.context.hasTouch) await page.tap('#nioFreq');
      else await page.click('#nioFreq');
      await page.keyboard.press('Control+A');
      await page.keyboard.type('0');
      await page.waitForFunction(() => !document.getElementById('advice').hidden);
      assert.ok((await page.$eval('#advice', (a) => a.textContent)).length > 20);
      assert.deepEqual((await moved()).slice(0, 8), [], 'the line shown');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('7');
      await page.waitForFunction(() => document.getElementById('advice').hidden);
      assert.deepEqual((await moved()).slice(0, 8), [], 'the line gone');
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
}

// On a phone, choosing another language opens the page again in it: from its
// first frame on, no field or result may move.
test('390 px: a language chosen opens the page in it without moving the sheet', async () => {
  const width = widths[1];
  const context = await browser.newContext(width.context);
  await context.addInitScript(() => {
    window.sheetFrames = [];
    const frame = () => {
      const boxes = document.querySelectorAll('#sheet :is(input, output)');
      if (boxes.length) {
        const at = [...boxes].map((b) => {
          const r = b.getBoundingClientRect();
          return [b.id, Math.round((r.left + scrollX) * 100) / 100, Math.round((r.top + scrollY) * 100) / 100].join(' ');
        });
        if (window.sheetFrames.at(-1)?.join() !== at.join()) window.sheetFrames.push(at);
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  const page = await open(width, '', context);
  for (const lang of ['de', 'pl', 'ja']) {
    await Promise.all([page.waitForNavigation(), page.selectOption('#language', lang)]);
    await page.waitForSelector('#sheet[aria-busy=false]');
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    // a few frames more, for anything that settles late
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)))));
    const frames = await page.evaluate(() => window.sheetFrames);
    assert.equal(frames.length, 1, `${lang}: the sheet's places changed ${frames.length - 1} times after the first frame`);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});
