// Saved designs in a real browser: saved, the page read again and opened;
// a name already saved asked about first; renamed and deleted; exported as a
// download the report tool reads, and imported through the file chooser,
// also from a file the report tool wrote; the browser's storage full or
// refused; hostile files refused with their line; two designs side by side.
// Screenshots go to the screenshots folder to be looked at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, pageUrl } from './browser.mjs';

const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'dorvane-designs-'));

// The report tool's JSON (it exits 1 when the sheet reported something).
function tool(args) {
  try {
    return JSON.parse(execFileSync(sheetTool, ['--json', ...args], { encoding: 'utf8' }));
  } catch (e) {
    if (e.status === 1) return JSON.parse(e.stdout);
    throw e;
  }
}
const toolLabels = (args) => Object.fromEntries(Object.entries(tool(args).labels).map(([n, l]) => [n, l.text]));

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function newPage(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}
async function open(page, fragment = '') {
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#designs');
}

const fieldTexts = (page) => page.$$eval('#sheet input', (is) => Object.fromEntries(is.map((i) => [i.id, i.value])));
const labelTexts = (page) => page.$$eval('#sheet output', (os) => Object.fromEntries(os.map((o) => [o.id, o.textContent])));
const line = (page) => page.textContent('#designsLine');
const listed = (page) => page.$$eval('#savedList li .name', (ns) => ns.map((n) => n.textContent));
const row = (page, name) => page.locator(`#savedList li[data-name="${name}"]`);

async function save(page, name) {
  await page.fill('#designName', name);
  await page.click('#saveDesign');
}

async function importFile(page, path) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#importDesign')]);
  await chooser.setFiles(path);
}

test('a design saved, the page read again, opens as it was saved and undo brings back the one before', async () => {
  const page = await newPage();
  await open(page, '#nioFreq=14.2&nioCylDia=40&power=400');
  const saved = await fieldTexts(page);
  const savedLabels = await labelTexts(page);
  assert.equal(await page.isVisible('#noneSaved'), true);
  await save(page, 'Balcony 20 m');
  assert.equal(await line(page), 'Saved “Balcony 20 m”.');
  assert.deepEqual(await listed(page), ['Balcony 20 m']);

  await open(page); // the default design, the storage kept
  assert.equal((await fieldTexts(page)).nioFreq, '7.100');
  assert.deepEqual(await listed(page), ['Balcony 20 m']);
  await page.locator('#designs').screenshot({ path: join(shots, 'designs-list.png') });
  await row(page, 'Balcony 20 m').locator('button.open').click();
  assert.equal(await line(page), 'Opened “Balcony 20 m”; Undo brings back the design before it.');
  assert.deepEqual(await fieldTexts(page), saved);
  assert.deepEqual(await labelTexts(page), savedLabels);
  // the power box follows once the section's update has run
  await page.waitForFunction(() => document.getElementById('power').value === '400');
  await page.waitForFunction(() => new URLSearchParams(location.hash.slice(1)).get('nioFreq') === '14.2');
  await page.click('#undo');
  assert.equal((await fieldTexts(page)).nioFreq, '7.100');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a name already saved is asked about first, and only Replace replaces it', async () => {
  const page = await newPage();
  await open(page, '#nioFreq=3.6');
  await save(page, 'Same');
  await page.fill('#nioFreq', '10.1');
  await page.press('#nioFreq', 'Tab');
  await save(page, 'Same');
  assert.equal(await page.textContent('#designsQuestion span'), 'A design named “Same” is saved already. Replace it?');
  await page.click('#designsNo');
  assert.equal(await page.isVisible('#designsQuestion'), false);
  await row(page, 'Same').locator('button.open').click();
  assert.equal((await fieldTexts(page)).nioFreq, '3.6');

  await page.fill('#nioFreq', '10.1');
  await page.press('#nioFreq', 'Tab');
  await save(page, 'Same');
  await page.click('#designsYes');
  assert.equal(await line(page), 'Saved “Same”.');
  await open(page);
  await row(page, 'Same').locator('button.open').click();
  assert.equal((await fieldTexts(page)).nioFreq, '10.1');
  await page.context().close();
});

test('renamed, refused a name another design has, and deleted after asking', async () => {
  const page = await newPage();
  await open(page);
  await save(page, 'One');
  await save(page, 'Two');
  await row(page, 'One').locator('button.rename').click();
  await page.fill('#savedList li[data-name="One"] input', 'Two');
  await page.press('#savedList li[data-name="One"] input', 'Enter');
  assert.equal(await line(page), 'A design named “Two” is saved already: choose another name.');
  assert.deepEqual(await listed(page), ['One', 'Two']);
  await row(page, 'One').locator('button.rename').click();
  await page.fill('#savedList li[data-name="One"] input', '<b>Three</b>');
  await page.press('#savedList li[data-name="One"] input', 'Enter');
  assert.equal(await line(page), 'Renamed “One” to “<b>Three</b>”.');
  assert.deepEqual(await listed(page), ['<b>Three</b>', 'Two']);
  assert.equal(await page.locator('#savedList b').count(), 0);
  // the file itself carries the new name
  const file = await page.evaluate(() => JSON.parse(localStorage.getItem('dorvane.design:<b>Three</b>')));
  assert.equal(file.name, '<b>Three</b>');

  await row(page, 'Two').locator('button.delete').click();
  assert.equal(await page.textContent('#designsQuestion span'), 'Delete “Two” from this browser?');
  await page.click('#designsYes');
  assert.equal(await line(page), 'Deleted “Two”.');
  assert.deepEqual(await listed(page), ['<b>Three</b>']);
  await page.context().close();
});

test('exported as a file the report tool reads, imported in another browser, and a file the tool wrote imported', async () => {
  const page = await newPage();
  await open(page, '#nioFreq=21.2&nioMeasBW=120&gap=80');
  await page.fill('#designName', '15 m: "portable"');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#exportDesign')]);
  assert.equal(download.suggestedFilename(), '15 m- -portable-.dorvane.json');
  const path = join(scratch, 'exported.json');
  await download.saveAs(path);
  const file = JSON.parse(readFileSync(path, 'utf8'));
  assert.equal(file.format, 'dorvane-design');
  assert.equal(file.version, 1);
  assert.equal(file.name, '15 m: "portable"');
  assert.deepEqual(file.fields, await fieldTexts(page));
  assert.equal(file.entries.gap, '80');
  // the tool computes the same sheet from the page's file
  assert.deepEqual(toolLabels(['--design', path]), await labelTexts(page));
  const exportedLabels = await labelTexts(page);
  await page.context().close();

  const other = await newPage();
  await open(other);
  await importFile(other, path);
  assert.equal(await line(other), 'Imported “15 m: "portable"” from exported.json and saved it.');
  assert.deepEqual(await listed(other), ['15 m: "portable"']);
  assert.deepEqual(await labelTexts(other), exportedLabels);
  // the gap box follows once the section's update has run
  await other.waitForFunction(() => document.getElementById('gap').value === '80');

  // a file the report tool wrote
  const written = join(scratch, 'from the tool.json');
  execFileSync(sheetTool, ['--save', written, 'nioFreq=1.850', 'nioCylDia=80', 'nioCylDiaIn=3.150']);
  await importFile(other, written);
  assert.equal(await line(other), 'Imported “from the tool” from from the tool.json and saved it.');
  assert.deepEqual(await labelTexts(other), toolLabels(['nioFreq=1.850', 'nioCylDia=80', 'nioCylDiaIn=3.150']));
  assert.deepEqual(other.errors, []);
  await other.context().close();
});

test('storage filled to the brim says the design was not saved; storage refused says so', async () => {
  const page = await newPage();
  await open(page);
  // The browser's own quota, filled for real: a megabyte at a time, then smaller.
  const filled = await page.evaluate(() => {
    let k = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      for (;;) {
        try {
          localStorage.setItem(`filler${k++}`, 'x'.repeat(size));
        } catch {
          break;
        }
      }
    }
    return k;
  });
  assert.ok(filled > 20);
  await save(page, 'Too much');
  assert.equal(
    await line(page),
    'The browser’s storage for this page is full: “Too much” was not saved. Delete a saved design, or keep this one with Export file.',
  );
  assert.deepEqual(await listed(page), []);
  await page.evaluate(() => localStorage.clear());
  await save(page, 'Room again');
  assert.equal(await line(page), 'Saved “Room again”.');
  await page.context().close();

  // A browser that refuses the page its storage, as one set to keep no site data does.
  const refused = await newPage();
  await refused.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('The page is not allowed its storage.', 'SecurityError');
      },
    });
  });
  await open(refused);
  const said = 'The browser refuses this page its storage, so no design can be kept here; Export file keeps one as a file.';
  assert.equal(await line(refused), said);
  await save(refused, 'Nowhere');
  assert.equal(await line(refused), said);
  assert.deepEqual(await listed(refused), []);
  // Export still works
  const [download] = await Promise.all([refused.waitForEvent('download'), refused.click('#exportDesign')]);
  assert.equal(download.suggestedFilename(), 'Nowhere.dorvane.json');
  await refused.context().close();
});

test('a hostile file is refused with its line and the design on the sheet stays', async () => {
  const page = await newPage();
  await open(page, '#nioFreq=14.2');
  const before = await fieldTexts(page);
  const design = (members) => JSON.stringify({ format: 'dorvane-design', version: 1, fields: {}, ...members });
  const rows = [
    [
      'not JSON',
      'a.json',
      'nioFreq=7.1&power=5',
      'a.json was not imported: The file is not a design file: it is not JSON. Nothing was opened.',
    ],
    [
      'a picture',
      'b.json',
      '\x89PNG\r\n\x1a\n\0\0\0',
      'b.json was not imported: The file is not a design file: it is not JSON. Nothing was opened.',
    ],
    [
      'another schema',
      'c.json',
      JSON.stringify({ format: 'other', version: 1, fields: {} }),
      'c.json was not imported: The file is JSON but not a Dorvane design file. Nothing was opened.',
    ],
    [
      'a newer version',
      'd.json',
      design({ version: 7 }),
      'd.json was not imported: The file is a design file of version 7, from a newer Dorvane; this one reads up to version 1. Nothing was opened.',
    ],
    [
      'fields of numbers',
      'e.json',
      design({ fields: { nioFreq: 7.1 } }),
      'e.json was not imported: The design file is damaged: its "fields" is missing or not what it should hold. Nothing was opened.',
    ],
    [
      'huge',
      'f.json',
      design({ name: 'x'.repeat(5 * 1024 * 1024) }),
      'f.json was not imported: The file holds 5121 kB, more than any design file (at most 64 kB). Nothing was opened.',
    ],
  ];
  for (const [why, name, text, said] of rows) {
    const path = join(scratch, name);
    writeFileSync(path, text, 'latin1');
    await importFile(page, path);
    await page.waitForFunction((n) => document.getElementById('designsLine').textContent.startsWith(n), name);
    assert.equal(await line(page), said, why);
    assert.deepEqual(await fieldTexts(page), before, why);
    assert.deepEqual(await listed(page), [], why);
  }

  // Markup in a name and texts no field takes: shown as text, never run, and
  // the texts left as a link's are, with the notice saying so.
  const path = join(scratch, 'markup.json');
  writeFileSync(
    path,
    design({ name: '<img src=x onerror="window.ran=1">', fields: { nioFreq: '<script>window.ran=2</script>', nioCylDia: '60' } }),
  );
  await importFile(page, path);
  await page.waitForSelector('#savedList li');
  assert.deepEqual(await listed(page), ['<img src=x onerror="window.ran=1">']);
  assert.equal(await page.evaluate(() => window.ran), undefined);
  assert.equal(await page.locator('#savedList img').count(), 0);
  assert.equal((await fieldTexts(page)).nioCylDia, '60');
  assert.equal((await fieldTexts(page)).nioFreq, '7.100');
  assert.match(await page.textContent('#linkNotice'), /Ignored from the link: 1 entry\./);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('two designs side by side: every field and result, the differences marked, each band table', async () => {
  const page = await newPage({ viewport: { width: 1280, height: 1400 } });
  await open(page, '#nioFreq=7.1');
  await save(page, '40 m');
  await open(page, '#nioFreq=14.2&nioCylDia=40');
  await page.selectOption('#compareFirst', '40 m');
  await page.selectOption('#compareSecond', '');
  await page.click('#compareDesigns');
  await page.waitForSelector('#compareTable');
  const rows = await page.$$eval('#compareTable tbody tr', (trs) =>
    Object.fromEntries(
      trs.map((tr) => [
        tr.dataset.name,
        { cells: [...tr.querySelectorAll('td')].map((td) => td.textContent), differs: tr.classList.contains('differs') },
      ]),
    ),
  );
  const first = toolLabels(['nioFreq=7.1']);
  const second = toolLabels(['nioFreq=14.2', 'nioCylDia=40']);
  for (const [name, text] of Object.entries(first)) {
    assert.deepEqual(rows[name].cells, [text, second[name]], name);
    assert.equal(rows[name].differs, text !== second[name], name);
  }
  assert.deepEqual(rows.nioFreq, { cells: ['7.1', '14.2'], differs: true });
  assert.deepEqual(rows.nioCylDia, { cells: ['50.80', '40'], differs: true });
  assert.deepEqual(rows.nioFaktor, { cells: ['12.85', '12.85'], differs: false });
  assert.equal(await page.textContent('#compareTable tr[data-name="nioFreq"] th'), 'Cylinder, frequency, megahertz ≠');
  const differing = Object.values(rows).filter((r) => r.differs).length;
  assert.equal(await page.textContent('#compareSummary'), `Marked ≠: the ${differing} fields, results and entries that differ.`);
  const bandTables = await page.$$eval('.compare-bands', (ts) =>
    ts.map((t) => ({ caption: t.caption.textContent, rows: t.tBodies[0].rows.length })),
  );
  assert.deepEqual(bandTables, [
    { caption: '40 m', rows: 11 },
    { caption: 'The design as it stands', rows: 11 },
  ]);
  // each table is the band table of its own design
  const turns = await page.$$eval('.compare-bands', (ts) => ts.map((t) => t.tBodies[0].rows[3].cells[3].textContent));
  assert.notEqual(turns[0], turns[1]);
  await page.locator('#comparison').screenshot({ path: join(shots, 'designs-compare.png') });
  await page.context().close();
});

test('in German the section speaks German and a name stays as typed', async () => {
  const page = await newPage({ locale: 'de-DE' });
  await open(page, '#lang=de');
  assert.equal(await page.textContent('#designsTitle'), 'Gespeicherte Entwürfe');
  await save(page, 'Speichern 7.1');
  assert.equal(await line(page), '„Speichern 7.1“ gespeichert.');
  assert.deepEqual(await listed(page), ['Speichern 7.1']);
  const file = await page.evaluate(() => JSON.parse(localStorage.getItem('dorvane.design:Speichern 7.1')));
  assert.equal(file.entries.lang, undefined);
  await page.context().close();
});
