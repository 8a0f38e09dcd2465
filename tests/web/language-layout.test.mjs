// The layout checks of layout.test.mjs in each language of the page's
// catalogs (DORVANE_LANGUAGES, space-separated, to choose fewer), at every
// width, zoom and text size that file runs them: long German compounds,
// French and Polish phrases and Japanese captions must not overflow a box,
// cut a caption or scroll sideways. One browser for all of them: each setting
// opens its page once and goes from language to language in it.
import { describe, before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { launch, launchWithMinimumFontSize, pageUrl } from './browser.mjs';

const languages = (process.env.DORVANE_LANGUAGES || 'de fr es it pl ja').split(/\s+/).filter(Boolean);

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open({ width, zoom, fontSize, minimumFontSize = 0 }) {
  const contextOptions = { viewport: { width: Math.round(width / zoom), height: 800 }, deviceScaleFactor: zoom };
  const context = minimumFontSize
    ? await launchWithMinimumFontSize(minimumFontSize, contextOptions)
    : await browser.newContext(contextOptions);
  const page = minimumFontSize ? (context.pages()[0] ?? (await context.newPage())) : await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (fontSize !== 16) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
  }
  return page;
}

// The page in another language, in the same tab with its text settings:
// the address names the language and the page is read afresh in it (a
// change of the address's fragment alone would not read it again).
async function show(page, { fontSize, minimumFontSize = 0 }, lang, fragment = '') {
  await page.goto('about:blank');
  await page.goto(pageUrl(`#lang=${lang}${fragment}`));
  await page.waitForSelector('#sheet[aria-busy=false]');
  await page.waitForSelector('#help', { state: 'attached' });
  assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.documentElement).fontSize),
    `${Math.max(fontSize, minimumFontSize)}px`,
    `${lang}: the text size kept`,
  );
}

// The layout checks of layout.test.mjs, taken from its source as they stand:
// one function run in the page.
const layoutSource = (() => {
  const source = readFileSync(new URL('./layout.test.mjs', import.meta.url), 'utf8');
  const start = source.indexOf('function layoutFaults()');
  let depth = 0,
    end = source.indexOf('{', start);
  for (; end < source.length; ++end) {
    if (source[end] === '{') ++depth;
    else if (source[end] === '}' && --depth === 0) break;
  }
  return source.slice(start, end + 1);
})();

// The checks take a word to be what lies between spaces. Japanese has no
// spaces: the browser breaks its lines between characters, by its own rules
// for the script, so a Japanese run over two lines is not a broken word.
// Every other check holds for it.
const lineBreakBetweenCharacters = (fault) => /[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]/.test(fault.match(/"([^"]*)" broken$/)?.[1] ?? '');

const widths = (from) => [...Array(Math.floor((2560 - from) / 40) + 1).keys()].map((k) => from + 40 * k);
const settings = [
  { name: '100 % zoom, 16 px text', zoom: 1, fontSize: 16, from: 320 },
  { name: '200 % zoom, 16 px text', zoom: 2, fontSize: 16, from: 640 },
  { name: '100 % zoom, 24 px text', zoom: 1, fontSize: 24, from: 320 },
  { name: '100 % zoom, 24 px smallest text', zoom: 1, fontSize: 16, minimumFontSize: 24, from: 320 },
  // the status line with its plain line, the field's help and the link notice take room too
  {
    name: '100 % zoom, 16 px text, with a fault and a link notice shown',
    zoom: 1,
    fontSize: 16,
    from: 320,
    fragment: '&nioCylDia=60&unknownName=1&nioFreq=14%2',
    fault: true,
  },
];

// Each setting in a context of its own, side by side: the widths within one
// go one after the other, as a window is resized.
describe('layout at every width', { concurrency: true }, () => {
  for (const setting of settings) {
    test(`${languages.join(', ')}: nothing overlaps, is cut off or scrolls sideways from 320 to 2560 px at ${setting.name}`, async () => {
      const broken = [];
      const page = await open({ width: setting.from, ...setting });
      for (const lang of languages) {
        await page.setViewportSize({ width: Math.round(setting.from / setting.zoom), height: 800 });
        await show(page, setting, lang, setting.fragment);
        await page.click('#help > summary');
        if (setting.fault) {
          await page.click('#nioFreq');
          await page.$eval('#nioFreq', (i) => i.setSelectionRange(0, i.value.length));
          await page.keyboard.type('0');
          assert.ok(await page.$eval('#advice', (e) => !e.hidden && e.textContent.length > 0), `${lang}: a fault's plain line shown`);
          assert.ok(
            await page.$eval('#help_nioFreq', (e) => getComputedStyle(e).visibility === 'visible' && e.textContent.length > 0),
            `${lang}: the field's help shown`,
          );
          assert.ok(await page.$eval('#linkNotice', (e) => !e.hidden), `${lang}: a link notice shown`);
        }
        for (const width of widths(setting.from)) {
          await page.setViewportSize({ width: Math.round(width / setting.zoom), height: 800 });
          await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
          const faults = (await page.evaluate(`(${layoutSource})()`)).filter((f) => !lineBreakBetweenCharacters(f));
          if (faults.length)
            broken.push(
              `${lang} at ${width} px: ${faults.slice(0, 3).join('; ')}${faults.length > 3 ? ` and ${faults.length - 3} more` : ''}`,
            );
        }
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
      assert.deepEqual(broken, []);
    });
  }
});
