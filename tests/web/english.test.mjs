// Nothing left in English on a translated page, in Debian's chromium: every
// visible text, every aria-label, title, placeholder and alt, the drawing's
// description, the tab title and what only the print shows, gathered in
// English and then in each language of the catalogs, on the same pages (the
// default design with the section under the sheet complete and read at a
// point of the sweep, a fault, a link the page could not take whole, an input
// that is no physical size, a browser that cannot start the page, a damaged
// page), every disclosure open. A text that comes back as the English one did
// fails, unless all its words are names the page keeps in every language.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, pageUrl } from './browser.mjs';

const languages = ['de', 'es', 'fr', 'it', 'ja', 'pl'];

// Words every language keeps: the program, the engine and its deck's cards,
// units and the marks between figures.
const names = [
  'Dorvane',
  'NEC-2',
  'NEC\u20112',
  'nec2c',
  // the physicists the radiation-Q limit is named after
  'Chu',
  'McLean',
  // the formulas' symbols
  ...['Dc', 'Dp', 'Ds', 'Lc', 'Cs', 'Cw', 'Cc', 'Ct', 'Ls', 'Ns', 'Rr', 'Xc', 'BW', 'log10'],
  ...['GW', 'GE', 'EX', 'FR', 'LD', 'RP', 'EN', 'CM', 'CE', 'XQ', 'PT'],
  ...['mm', 'in', 'inch', 'MHz', 'kHz', 'Hz', 'µH', 'uH', 'pF', 'nF', 'Ω', 'ohm', 'ohms', 'W', 'V', 'A', 'm', 'cm', 'dB', 'dBi', 'Q', 'j'],
];
const nameWord = new RegExp(
  `(^|[^\\p{L}\\d-])(${names.map((n) => n.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('|')})(?=$|[^\\p{L}\\d-])`,
  'gu',
);
// What of a text is a word a translation would change: letters left once the
// names and figures are gone.
const wordsOf = (text) =>
  text
    .replace(nameWord, '$1')
    .replace(/[-+−]?\d[\d.,]*(e[-+]?\d+)?/gi, ' ')
    .match(/\p{L}{2,}/gu) ?? [];
// Words a language spells as English does, each a translation of its own.
const decimalComma = new Set(['de', 'es', 'fr', 'it', 'pl']);
// program versions, written with points in every language
const versions = /(nec2c|Chrome|Edge|Firefox|Safari)[^.]*?\d+(\.\d+)*/g;
const alike = { de: ['Band', 'Name'], fr: ['inductance'] };
// Figures differ by their decimal mark alone: compared as one sign.
const shape = (text) => text.replace(/\d[\d.,\s]*\d|\d/g, '#');

let browser;
after(async () => {
  await browser?.close();
});

// A damaged copy of the page, beside the tests' own temporary files.
function damagedPage() {
  const file = join(mkdtempSync(join(tmpdir(), 'dorvane-english-')), 'dorvane.html');
  const whole = readFileSync(new URL(pageUrl()).pathname, 'utf8');
  writeFileSync(file, whole.replace(/(<script id="dorvane-wasm"[^>]*>)[^<]*/, `$1${'/////'.repeat(40)}`));
  return pathToFileURL(file).href;
}

// Every text a person sees or hears on the page as it stands, the print's too.
function gather() {
  const texts = [];
  const add = (where, text) => {
    const t = String(text ?? '')
      .replace(/\s+/g, ' ')
      .trim();
    if (t) texts.push({ where, text: t });
  };
  const path = (e) => {
    const parts = [];
    for (let n = e; n && n !== document.body && parts.length < 3; n = n.parentElement)
      parts.unshift(n.id ? `#${n.id}` : n.localName + (n.classList[0] ? `.${n.classList[0]}` : ''));
    return parts.join(' > ');
  };
  const rendered = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  add('title', document.title);
  // the figures a chart draws on its canvas, as it drew them
  for (const e of document.querySelectorAll('[data-x-figures-drawn], [data-y-figures-drawn]'))
    for (const axis of ['xFiguresDrawn', 'yFiguresDrawn'])
      for (const f of (e.dataset[axis] ?? '').split(' ')) add(`${path(e)} (${axis})`, f);
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n; (n = walker.nextNode());) {
    const e = n.parentElement;
    if (!e || e.closest('script, style, noscript')) continue;
    // an SVG's title and description are read, not drawn
    if (rendered(e) || e.closest('svg title, svg desc')) add(path(e), n.data);
  }
  for (const e of document.querySelectorAll('*')) {
    if (!rendered(e) && !e.closest('svg')) continue;
    for (const a of ['aria-label', 'title', 'placeholder', 'alt', 'aria-description', 'aria-valuetext'])
      if (e.hasAttribute(a)) add(`${path(e)} [${a}]`, e.getAttribute(a));
  }
  return texts;
}

async function openAll(page) {
  await page.$$eval('details', (ds) =>
    ds.forEach((d) => {
      d.open = true;
      d.dispatchEvent(new Event('toggle'));
    }),
  );
}

// The section under the sheet complete, every disclosure open, the pointer
// on the sweep's first chart so that every chart reads out that point.
async function readSweep(page) {
  await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
  await page.waitForFunction(() => document.querySelectorAll('#sweep .u-over').length > 0, null, { timeout: 60000 });
  await page.waitForFunction(() => !document.querySelector('#builder[aria-busy=true], #sweep[aria-busy=true]'), null, { timeout: 60000 });
  await openAll(page);
  await page.locator('#sweep .u-over').first().scrollIntoViewIfNeeded();
  const over = await page.locator('#sweep .u-over').first().boundingBox();
  await page.mouse.move(over.x + over.width * 0.4, over.y + over.height / 2);
  // every chart's legend reads the point
  await page.waitForFunction(() => [...document.querySelectorAll('#sweep .u-legend .u-value')].every((v) => v.textContent !== '–'));
}

// Each page the texts are gathered on: how it is opened and brought to stand.
const pages = [
  {
    name: 'the default design, the sweep read at a point',
    fragment: '',
    settle: readSweep,
  },
  {
    name: 'a design whose every sweep point faults, read at a point',
    fragment: 'nioTuneCoilDia=0',
    settle: readSweep,
  },
  {
    name: 'a fault: the frequency typed as 0',
    fragment: '',
    async settle(page) {
      await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
      await page.click('#nioFreq');
      await page.$eval('#nioFreq', (i) => i.setSelectionRange(0, i.value.length));
      await page.keyboard.type('0');
      await page.waitForFunction(() => document.getElementById('status').textContent.trim() !== '');
      await page.waitForTimeout(600);
      await page.waitForFunction(() => !document.querySelector('#builder[aria-busy=true]'), null, { timeout: 60000 });
      await openAll(page);
    },
  },
  {
    name: 'a link the page could not take whole, with an input of no physical size',
    fragment: 'nioMeasBW=-50&nioCylDia=6%2G&nosuch=1&power=lots&gap=-1',
    async settle(page) {
      await page.waitForSelector('#linkNotice:not([hidden])');
      await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
      await openAll(page);
    },
  },
  {
    name: 'a design the NEC-2 model cannot take, its help opened from a field',
    fragment: 'nioCylLength=0.5',
    async settle(page) {
      await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
      await page.focus('#nioCylDia');
      await openAll(page);
    },
  },
  {
    // Such a browser cannot unpack the catalogs either: what it shows in the
    // reader's language is why it cannot open the page.
    name: 'a browser without DecompressionStream',
    only: '#status',
    fragment: '',
    init: () => {
      delete window.DecompressionStream;
    },
    async settle(page) {
      await page.waitForFunction(() => document.getElementById('status').textContent.trim() !== '');
    },
  },
  {
    name: 'a damaged page',
    url: damagedPage,
    async settle(page) {
      await page.waitForFunction(() => document.getElementById('status').textContent.trim() !== '');
    },
  },
];

async function texts(where, lang) {
  const context = await browser.newContext({ locale: 'en-GB', viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  if (where.init) await page.addInitScript(where.init);
  const hash = [`lang=${lang}`, where.fragment].filter(Boolean).join('&');
  await page.goto(`${where.url ? where.url() : pageUrl()}#${hash}`);
  await page.waitForSelector('#sheet[aria-busy=false]');
  await where.settle(page);
  const screen = (await page.evaluate(gather)).filter((t) => !where.only || t.where.includes(where.only));
  // what only the print shows, its date among it
  await page.emulateMedia({ media: 'print' });
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const printed = (await page.evaluate(gather))
    .filter((t) => !where.only || t.where.includes(where.only))
    .map((t) => ({ ...t, where: `print: ${t.where}` }));
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  await context.close();
  return { texts: [...screen, ...printed], errors };
}

// English texts each page showed, by their shape: the same English text found
// again in another language is left untranslated.
const english = new Map();
before(async () => {
  browser = await launch();
  for (const where of pages) {
    const { texts: found } = await texts(where, 'en');
    english.set(where.name, new Set(found.filter((t) => wordsOf(t.text).length).map((t) => shape(t.text))));
  }
});

test('the names kept in every language are told from words', () => {
  for (const [text, words] of [
    ['13.8 µH', []],
    ['NEC-2 · nec2c 1.3', []],
    ['GW 1 21 0 0 -0.5 0 0 0.5 0.03', []],
    ['Dorvane · 7.100 MHz · 50.80 mm', []],
    ['Tuning coil', ['Tuning', 'coil']],
    ['not calculated', ['not', 'calculated']],
    ['in 3 mm', []],
    ['Spule 13,8 µH', ['Spule']],
  ])
    assert.deepEqual(wordsOf(text), words, text);
});

for (const lang of languages) {
  test(`nothing is left in English in ${lang}`, async () => {
    const left = [];
    for (const where of pages) {
      const { texts: found, errors } = await texts(where, lang);
      assert.ok(found.length > (where.only ? 0 : 20), `${lang}, ${where.name}: the page shows its texts`);
      const englishHere = english.get(where.name);
      for (const { where: at, text } of found)
        if (englishHere.has(shape(text)) && !alike[lang]?.includes(text)) left.push(`${where.name}: ${at}: ${JSON.stringify(text)}`);
        // a figure with the English point where the language writes a comma (versions keep theirs)
        else if (decimalComma.has(lang) && /(^|[^\d.])\d+\.\d+(?![\d.])/.test(text.replace(versions, '')))
          left.push(`${where.name}: ${at}: ${JSON.stringify(text)} has a point for a decimal mark`);
      assert.deepEqual(
        errors.filter((e) => !/DorvaneStartError|damaged|DecompressionStream/.test(e)),
        [],
        `${lang}, ${where.name}: no script error`,
      );
    }
    assert.deepEqual([...new Set(left)], [], `${lang}: English left on the page`);
  });
}
