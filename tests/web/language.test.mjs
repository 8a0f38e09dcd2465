// The page in every language of its catalogs, in Debian's chromium: the same
// design typed in English and in German gives the same model texts; the
// chooser and the link carry the language; each field's explanation and each
// fault's plain line reach the accessibility tree. (language-layout.test.mjs
// runs the layout checks in each language.)
import { before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { launch, pageUrl } from './browser.mjs';

const languages = ['en', 'de', 'fr', 'es', 'it', 'pl', 'ja'];
const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open({ lang, locale = 'en-GB', width = 1280, zoom = 1, fontSize = 16, fragment = '' } = {}) {
  const context = await browser.newContext({ locale, viewport: { width: Math.round(width / zoom), height: 800 }, deviceScaleFactor: zoom });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (fontSize !== 16) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
  }
  const hash = [lang ? `lang=${lang}` : '', fragment].filter(Boolean).join('&');
  await page.goto(pageUrl(hash ? `#${hash}` : ''));
  await page.waitForSelector('#sheet[aria-busy=false]');
  await page.waitForSelector('#help', { state: 'attached' });
  return page;
}

// What the model holds and writes: every field's and label's text, and the link.
const modelTexts = (page) =>
  page.evaluate(() => {
    const p = window.dorvanePage,
      M = p.module;
    return {
      fields: Array.from({ length: p.fieldCount }, (_, i) => p.fieldText(i)),
      labels: [...document.querySelectorAll('#sheet output[data-index]')].map((o) => M.UTF8ToString(M._dv_label_text(+o.dataset.index))),
    };
  });

async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (i) => i.setSelectionRange(0, i.value.length));
  await page.keyboard.type(text);
}

test('the same design typed in English and in German gives the same model texts; German shows commas', async () => {
  const design = [
    ['nioFreq', '3.65'],
    ['nioCylDia', '63.5'],
    ['nWireDia', '1.2'],
    ['nSpacing', '2.5'],
    ['nioMeasBW', '35.5'],
  ];
  const results = {};
  for (const lang of ['en', 'de']) {
    const page = await open({ lang });
    for (const [id, text] of design) await typeInto(page, id, lang === 'de' ? text.replace('.', ',') : text);
    await page.keyboard.press('Tab');
    results[lang] = await modelTexts(page);
    const shown = await page.$$eval('#sheet input, #sheet output', (es) => es.map((e) => e.value));
    const mark = lang === 'de' ? ',' : '.';
    const other = lang === 'de' ? '.' : ',';
    assert.ok(
      shown.every((v) => !v.includes(other)),
      `${lang}: no ${other} in what is shown: ${shown.join(' ')}`,
    );
    assert.ok(shown.filter((v) => v.includes(mark)).length > 20, `${lang}: numbers shown with ${mark}`);
    // the link keeps the point in every language
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const hash = decodeURIComponent(await page.evaluate(() => location.hash));
    assert.match(hash, /nioFreq=3\.65(&|$)/);
    assert.doesNotMatch(hash, /\d,\d/);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
  assert.deepEqual(results.de, results.en);
  assert.ok(results.en.fields.includes('3.65'), 'the frequency as typed');
});

test("in German the model's sentences are German, with decimal commas", async () => {
  const page = await open({ lang: 'de', fragment: 'nioCylDia=-50.8&bogus=1' });
  const shown = (id) => page.$eval(`#${id}`, (e) => (e.hidden ? '' : e.textContent));
  // the tab's title with the language's decimal mark
  assert.equal(await page.title(), 'Dorvane · 7,100 MHz · -50,8 mm');
  // what the link ignored, and the results formed from a size no antenna has
  assert.equal(await shown('linkNotice'), 'Aus dem Link übergangen: 1 Eintrag.bogus (kein Feld)');
  await page.waitForFunction(() => !document.getElementById('nonPhysicalNote').hidden);
  assert.equal(
    await shown('nonPhysicalNote'),
    'Nicht physikalisch: der Zylinderdurchmesser ist negativ (-50,8 mm); die markierten Ergebnisse werden daraus gebildet.',
  );
  // a fault's status line: the fault, where it arose, the first result not written
  await typeInto(page, 'nioCylDia', '50,8');
  await typeInto(page, 'nioFreq', '0');
  const status = await shown('status');
  assert.match(status, /^Gleitkommadivision durch null\. Beim Bearbeiten: Zylinder, Frequenz, Megahertz\. Nicht berechnet: .+\.$/);
  assert.doesNotMatch(status, /While editing|Not calculated|Floating point|[a-z]+, and the/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// A button's text is a command, looked up with the catalogs' "button" context:
// the same English elsewhere (a note, a heading) keeps its own wording.
test("the page's buttons are worded as commands, apart from the same English elsewhere", async () => {
  const rows = [
    [
      'de',
      {
        reset: 'Auf Standardwerte zurücksetzen',
        undo: 'Rückgängig',
        printHelp: 'Hilfe drucken',
        downloadDeck: 'NEC\u20112\u2011Eingabedatei herunterladen',
      },
    ],
    [
      'fr',
      { reset: 'Réinitialiser', copyLink: 'Copier le lien', updateFromBandWidth: 'Recalculer d\u2019après la bande passante mesurée' },
    ],
    ['es', { reset: 'Restablecer', redo: 'Rehacer' }],
    ['it', { reset: 'Ripristina', printHelp: 'Stampa la guida' }],
    ['pl', { reset: 'Przywróć domyślne', downloadDeck: 'Pobierz plik NEC\u20112' }],
    ['ja', { reset: '初期値に戻す', updateFromBandWidth: '実測帯域幅から再計算' }],
  ];
  for (const [lang, buttons] of rows) {
    const page = await open({ lang });
    await page.waitForSelector('#downloadDeck', { state: 'attached' });
    for (const [id, text] of Object.entries(buttons)) {
      assert.equal(await page.$eval(`#${id}`, (b) => b.textContent.trim()), text, `${lang}: #${id}`);
    }
    assert.deepEqual(page.errors, [], lang);
    await page.context().close();
  }
});

// A sentence's number of five digits or more has its thousands apart as the
// language sets them; the field the number came from keeps its own text.
test('sentences group the thousands of long numbers in each language; English and the fields keep them whole', async () => {
  const rows = [
    ['en', 'the power must be 1 to 10000 W'],
    ['fr', 'la puissance doit être de 1 à 10\u202f000 W'],
    ['de', 'die Leistung muss 1 bis 10\u202f000 W betragen'],
    ['ja', '電力は1～10,000 Wにしてください'],
  ];
  for (const [lang, error] of rows) {
    const page = await open({ lang });
    await page.waitForSelector('#power');
    await page.fill('#power', '20000');
    assert.equal(await page.textContent('#powerError'), error, lang);
    assert.equal(await page.inputValue('#power'), '20000', lang);
    await page.context().close();
  }
});

test("the gap's placeholder, the cylinder diameter it follows, takes each language's decimal mark", async () => {
  for (const [lang, shown] of [
    ['de', '50,80'],
    ['fr', '50,80'],
    ['en', '50.80'],
    ['ja', '50.80'],
  ]) {
    const page = await open({ lang });
    await page.waitForFunction(() => document.getElementById('gap')?.placeholder);
    assert.equal(await page.getAttribute('#gap', 'placeholder'), shown, lang);
    await page.context().close();
  }
});

test('in German a caret edit in the middle of a number keeps the caret, and undo brings the text back', async () => {
  const page = await open({ lang: 'de' });
  await page.click('#nioCylDia');
  // "50,80": the caret after the comma, a digit typed there
  await page.$eval('#nioCylDia', (i) => i.setSelectionRange(3, 3));
  await page.keyboard.type('1');
  assert.equal(await page.$eval('#nioCylDia', (i) => i.value), '50,180');
  assert.equal(await page.$eval('#nioCylDia', (i) => i.selectionStart), 4);
  assert.equal(await page.evaluate(() => window.dorvanePage.fieldText(1)), '50.180');
  await page.keyboard.press('Control+z');
  assert.equal(await page.$eval('#nioCylDia', (i) => i.value), '50,80');
  await page.context().close();
});

test("the browser's languages choose the page's; the chooser changes it and the link keeps it", async () => {
  const page = await open({ locale: 'fr-CH' });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
  assert.equal(await page.$eval('#copyLink', (b) => b.textContent), 'Copier le lien');
  await Promise.all([page.waitForEvent('load'), page.selectOption('#language', 'de')]);
  await page.waitForSelector('#sheet[aria-busy=false]');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
  assert.match(await page.evaluate(() => location.hash), /(^#|&)lang=de(&|$)/);
  assert.equal(await page.$eval('#GroupBox1 legend', (l) => l.textContent), 'Zylinder – Maße in mm');
  assert.equal(await page.$eval('#language', (s) => s.value), 'de');
  // a link's language is its own entry, not an ignored one
  assert.doesNotMatch(await page.$eval('#linkNotice', (n) => n.textContent), /lang/);
  assert.equal(await page.title(), 'Dorvane · 7,100 MHz · 50,80 mm');
  await page.context().close();
});

// The accessible description of a node as chromium's accessibility tree holds it.
async function descriptionOf(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const node = nodes.find((n) => !n.ignored);
  return { name: node.name?.value ?? '', description: node.description?.value ?? '' };
}

let englishTexts = null;
// The wiring diagram's words in English (a share of this file may run
// without the English page's test).
const wiringWords = (page) => page.$$eval('#wiring svg :is(title, desc, text)', (ts) => ts.map((t) => t.textContent));
let englishWiringWords = null;
async function englishWiring() {
  if (!englishWiringWords) {
    const en = await open({ lang: 'en' });
    englishWiringWords = await wiringWords(en);
    await en.context().close();
  }
  return englishWiringWords;
}
async function englishHelp() {
  if (!englishTexts) {
    const en = await open({ lang: 'en' });
    englishTexts = await en.$$eval('#help dd', (dds) => dds.map((d) => d.textContent));
    await en.context().close();
  }
  return englishTexts;
}

for (const lang of languages) {
  test(`${lang}: every field is described, a fault has its plain line, the guide is one click away`, async () => {
    const page = await open({ lang });
    const english = lang === 'en' ? null : await englishHelp();
    const ids = await page.$$eval('#sheet input[data-index]', (is) => is.map((i) => i.id));
    assert.equal(ids.length, 16);
    const texts = [];
    for (const id of ids) {
      const { name, description } = await descriptionOf(page, `#${id}`);
      assert.ok(name.length > 5, `${id} has a name`);
      assert.ok(description.length > 30, `${id} described: ${description}`);
      texts.push(description);
    }
    if (english) {
      // translated, every one
      const same = texts.filter((t, k) => t === english[k]);
      assert.deepEqual(same, []);
    }
    // a fault: the window's text, then a line saying what to do, read with the field
    await typeInto(page, 'nioFreq', '0');
    const status = await page.$eval('#status', (s) => s.textContent);
    const advice = await page.$eval('#advice', (a) => (a.hidden ? '' : a.textContent));
    assert.ok(status.length > 20 && advice.length > 20, `status "${status}", advice "${advice}"`);
    if (lang === 'en') assert.equal(advice, 'The frequency is empty or zero: type the operating frequency in MHz.');
    else assert.doesNotMatch(advice, /type the operating frequency/);
    const { description } = await descriptionOf(page, '#nioFreq');
    assert.ok(description.includes(advice) && description.includes(status), `field read with the fault and its line: ${description}`);
    // the guide: a disclosure, opened by a click
    await page.click('#help > summary');
    await page.waitForSelector('#help ol li', { state: 'visible' });
    assert.equal(await page.$$eval('#help ol li', (li) => li.filter((l) => l.getBoundingClientRect().height > 0).length), 8);
    assert.equal(await page.$$eval('#formulas dt', (dt) => dt.length), 18);
    // the second opinion's terms, each explained
    assert.equal(await page.$$eval('#terms dt', (dt) => dt.length), 7);
    assert.ok(await page.$$eval('#terms dd', (dd) => dd.every((d) => d.textContent.length > 80)));
    // the wiring diagram under the steps, every word of it in the language
    const wiring = await wiringWords(page);
    assert.equal(wiring.length, 14);
    if (lang !== 'en') {
      const english = await englishWiring();
      assert.deepEqual(
        wiring.filter((w, k) => w === english[k]),
        [],
      );
    }
    assert.ok(await page.$eval('#wiring svg', (svg) => svg.getBoundingClientRect().height > 300));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('the wiring diagram is printed with the tuning steps; screenshots of it in English and German', async () => {
  mkdirSync(shots, { recursive: true });
  for (const lang of ['en', 'de']) {
    const page = await open({ lang });
    await page.click('#help > summary');
    const figure = page.locator('#wiring');
    await figure.waitFor({ state: 'visible' });
    await figure.screenshot({ path: `${shots}wiring-${lang}.png` });
    await page.emulateMedia({ media: 'print' });
    // on paper: after the last step, whole, within the page's width
    const [steps, drawn, width] = await page.evaluate(() => [
      document.querySelector('#help ol').getBoundingClientRect().bottom,
      document.querySelector('#wiring svg').getBoundingClientRect(),
      document.documentElement.clientWidth,
    ]);
    assert.ok(drawn.height > 200 && drawn.top >= steps && drawn.right <= width, JSON.stringify({ steps, drawn, width }));
    await page.context().close();
  }
});

test('screenshots in German and Japanese at 360 and 1280 px', async () => {
  mkdirSync(shots, { recursive: true });
  for (const lang of ['de', 'ja']) {
    for (const width of [360, 1280]) {
      const page = await open({ lang, width });
      await page.click('#nioFreq');
      await page.screenshot({ path: `${shots}web-${width}-${lang}.png`, fullPage: false });
      await page.context().close();
    }
  }
});
