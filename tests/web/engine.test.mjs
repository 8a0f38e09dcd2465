// The page's NEC-2 engine (Debian's nec2c compiled to WebAssembly, run in
// the page's worker) against Debian's nec2c binary: the same output for the
// same deck, a refused deck reported with the next run unharmed, and a long
// run leaving the page free for keys.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, pageUrl } from './browser.mjs';

const nativeEngine = process.env.DORVANE_NEC2C || '/usr/bin/nec2c';

// Debian's binary on a deck, in a directory of its own, as the report tool runs it.
function native(deck) {
  const dir = mkdtempSync(join(tmpdir(), 'dorvane-nec-'));
  writeFileSync(join(dir, 'deck.nec'), deck);
  const run = spawnSync(nativeEngine, ['-i', 'deck.nec', '-o', 'deck.out'], { cwd: dir, encoding: 'utf8', timeout: 60000 });
  assert.equal(run.error, undefined, `${nativeEngine} did not run`);
  let output = '';
  try {
    output = readFileSync(join(dir, 'deck.out'), 'utf8');
  } catch {
    /* refused before opening it */
  }
  return { status: run.status, output, errors: run.stderr.trim() };
}

// The run's own time is the one line two runs may differ in.
// nec2c writes how long its steps took: the only lines that may differ
const timeless = (output) =>
  output
    .replace(/TOTAL RUN TIME: *\d+ msec/g, 'TOTAL RUN TIME: - msec')
    .replace(/FILL: *\d+ msec +FACTOR: *\d+ msec/g, 'FILL: - msec  FACTOR: - msec');

// [row, deck]
const decks = [
  [
    'thin-half-wave-dipole',
    `CM a thin half-wave dipole at 14.2 MHz
CE
GW 1 21 0 0 -5.1 0 0 5.1 0.001
GE 0
EK
EX 0 1 11 0 1 0
FR 0 1 0 0 14.2 0
XQ
EN
`,
  ],
  // as short and fat as the default design's cylinders, with its coil as a
  // load, three frequencies and the average gain over the sphere
  [
    'short-fat-dipole-loaded',
    `CM two 652.8 mm cylinders 50.8 mm wide, a 50.8 mm gap, one wire
CE
GW 1 23 0 0 -0.6782 0 0 0.6782 0.0254
GE 0
EK
LD 0 1 12 12 0.6 59E-6 0
EX 0 1 12 0 1 0
FR 0 3 0 0 7.09 0.01
RP 0 19 37 1001 0 0 10 10
EN
`,
  ],
  [
    'two-wires-thin-kernel',
    `CM two parallel wires, the thin-wire kernel, 28 MHz
CE
GW 1 15 0 0 -2.5 0 0 2.5 0.002
GW 2 15 0.5 0 -2.5 0.5 0 2.5 0.002
GE 0
EX 0 1 8 0 1 0
FR 0 1 0 0 28 0
XQ
EN
`,
  ],
];

// [row, deck, nec2c's message]: decks nec2c refuses, each ending the run by exit()
const refused = [
  ['unknown-command-card', 'CM x\nCE\nGW 1 9 0 0 -1 0 0 1 0.01\nGE 0\nZZ 0\nEN\n', 'FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION'],
  ['unknown-geometry-card', 'CM x\nCE\nGW 1 9 0 0 -1 0 0 1 0.01\nXX 0\n', 'GEOMETRY DATA CARD ERROR'],
];

let browser, page;
before(async () => {
  browser = await launch();
  page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(pageUrl());
  await page.waitForFunction(() => window.dorvaneNec);
  // the page's own first second opinion done, so that only these runs are timed
  await page.waitForSelector('#secondOpinion[aria-busy=false]', { timeout: 60000 });
});
after(async () => {
  await browser?.close();
});

const inPage = (deck) => page.evaluate((d) => window.dorvaneNec.run(d), deck);

test("the page's engine writes what Debian's nec2c writes for the same deck", async () => {
  for (const [row, deck] of decks) {
    const [mine, theirs] = [await inPage(deck), native(deck)];
    assert.equal(theirs.status, 0, `${row}: ${theirs.errors}`);
    assert.equal(mine.status, 0, row);
    assert.match(theirs.output, /ANTENNA INPUT PARAMETERS/, row);
    assert.equal(timeless(mine.output), timeless(theirs.output), row);
  }
  assert.deepEqual(page.errors, []);
});

test('a deck nec2c refuses is reported as the binary reports it, and the next run is unharmed', async () => {
  const [row0, good] = decks[1];
  const before = await inPage(good);
  for (const [row, deck, message] of refused) {
    const [mine, theirs] = [await inPage(deck), native(deck)];
    assert.notEqual(theirs.status, 0, row);
    // the binary's status is the low byte of nec2c's exit(-1)
    assert.equal(mine.status & 0xff, theirs.status, row);
    assert.ok(mine.output.includes(message), row);
    assert.equal(timeless(mine.output), timeless(theirs.output), row);
    const next = await inPage(good);
    assert.equal(next.status, 0, `${row0} after ${row}`);
    assert.equal(next.output, before.output, `${row0} after ${row}`);
  }
  assert.deepEqual(page.errors, []);
});

test('a long run leaves the page free: its timers keep firing while the engine works', async () => {
  // 901 segments: a matrix fill and solution the engine takes a while over
  // (about a second on a quiet 2-core machine)
  const long = decks[0][1].replace('GW 1 21', 'GW 1 901').replace('EX 0 1 11', 'EX 0 1 451');
  const result = await page.evaluate(async (deck) => {
    const gaps = [];
    let last = performance.now(),
      running = true;
    const tick = () => {
      const now = performance.now();
      gaps.push(now - last);
      last = now;
      if (running) setTimeout(tick, 0);
    };
    setTimeout(tick, 0);
    const started = performance.now();
    const run = await window.dorvaneNec.run(deck);
    running = false;
    return { took: performance.now() - started, longest: Math.max(...gaps), status: run.status };
  }, long);
  assert.equal(result.status, 0);
  assert.ok(result.took > 300, `the run took ${result.took} ms, too short to show anything`);
  // The page's own thread never waited for the run: a run on that thread
  // would hold a timer for all of it; a third of the run, measured in the
  // same run, leaves room for a loaded machine's scheduling.
  assert.ok(result.longest < result.took / 3, `a timer waited ${result.longest} ms during a ${result.took} ms run`);
});
