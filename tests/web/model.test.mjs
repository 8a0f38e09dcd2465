// The WebAssembly model against the desktop's own build of the same model
// (dorvane-sheet --json): the default design, every fault case of the model's
// tables and a few hundred seeded random designs. Texts must be identical;
// stored doubles may differ only by what separates IEEE quad arithmetic (long
// double in WebAssembly) from x87 extended (the desktop's).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const modelJs = process.env.DORVANE_MODEL_JS || new URL('../../build-web/web/dorvane-model.js', import.meta.url).pathname;
const sheetTool = process.env.DORVANE_SHEET || new URL('../../build-test/tools/dorvane-sheet', import.meta.url).pathname;
import { readFileSync } from 'node:fs';
// The module's own loader would fetch() a file path under Node 20; hand it the code.
const M = await require(modelJs)({ wasmBinary: readFileSync(modelJs.replace(/\.js$/, '.wasm')) });

const fieldNames = [
  'nioFaktor',
  'nioCylDia',
  'nioCylDiaIn',
  'nioFreq',
  'nioTuneCoilDia',
  'nioTuneCoilDiaIn',
  'nWireDia',
  'nioWireDiaIn',
  'nSpacing',
  'nioSpacingIn',
  'nioPhasingCoilDia',
  'nioPhasingCoilDiaIn',
  'nioSourceCoilC',
  'nioSourceCoilDia',
  'nioSourceCoilDiaIn',
  'nioMeasBW',
];
const labelNames = [
  'nlblCylLen',
  'nlblCylLenIn',
  'nlblSelfCap',
  'nlblXc',
  'nTurnsPerCm',
  'nTurnsPerIn',
  'nEstBW',
  'nEstQ',
  'nTotC',
  'nCylC',
  'nEstC',
  'nlblCoilL',
  'nTurns',
  'nCoilLength',
  'nCoilLengthIn',
  'nWireLength',
  'nWireLengthIn',
  'nWireLenPhasingCoil',
  'nWireLenPhasingCoilIn',
  'nPhasingCoilTurns',
  'nSourceCoilTurns',
  'nSourceCoilLen',
  'nSourceCoilLenIn',
  'nSourceCoilL',
  'nRFRes',
  'nRR',
  'nCalcEffPerCent',
  'nCalcEffdB',
];
const labelDecimals = { nlblCylLenIn: 2, nTurns: 0 };

// The sheet as the page's module computes it, in the report tool's form.
function wasmSheet(inputs) {
  M._dv_reset();
  for (const [name, text] of Object.entries(inputs))
    M.ccall('dv_set_text', null, ['number', 'string'], [M.ccall('dv_field_index', 'number', ['string'], [name]), text]);
  M._dv_start_up();
  const messages = [];
  let fault = null;
  for (let k = 0; k < M._dv_notice_count(); ++k) {
    const text = M.UTF8ToString(M._dv_notice_text(k));
    if (M._dv_notice_is_fault(k)) fault = text;
    else messages.push(text);
  }
  const fields = {},
    labels = {};
  fieldNames.forEach((n, i) => {
    fields[n] = M.UTF8ToString(M._dv_field_text(i));
  });
  labelNames.forEach((n, i) => {
    labels[n] = { text: M.UTF8ToString(M._dv_label_text(i)), value: M._dv_label_value(i) };
  });
  return { messages, fault, fields, labels };
}

function nativeSheet(inputs) {
  const args = ['--json', ...Object.entries(inputs).map(([n, t]) => `${n}=${t}`)];
  let out;
  try {
    out = execFileSync(sheetTool, args, { encoding: 'utf8' });
  } catch (e) {
    if (e.status !== 1) throw e; // 1: a message or fault was reported
    out = e.stdout;
  }
  return JSON.parse(out);
}

// Extended and quad round each step differently in the last bits: over 300
// random designs a stored double moved by 1.6e-16 at most. A step computed
// in double precision instead (the C library's log10l here) moves results by
// 1e-15 and more, past this bound.
const tolerance = 4 * Number.EPSILON;

function nearHalf(value, decimals) {
  const scaled = Math.abs(value) * 10 ** decimals;
  return Math.abs(scaled - Math.floor(scaled) - 0.5) <= tolerance * scaled * 4;
}

const textOnHalf = [];
function compare(inputs, what) {
  const web = wasmSheet(inputs),
    desk = nativeSheet(inputs);
  assert.deepEqual(web.messages, desk.messages, `${what}: messages`);
  assert.equal(web.fault, desk.fault, `${what}: fault`);
  assert.deepEqual(web.fields, desk.fields, `${what}: fields`);
  let worst = 0;
  for (const name of labelNames) {
    const w = web.labels[name],
      d = desk.labels[name];
    if (w.value !== d.value) {
      const rel = Math.abs(w.value - d.value) / Math.max(Math.abs(d.value), Number.MIN_VALUE);
      worst = Math.max(worst, rel);
      assert.ok(rel <= tolerance, `${what}: ${name} ${w.value} against ${d.value}`);
    }
    if (w.text !== d.text) {
      assert.ok(nearHalf(d.value, labelDecimals[name] ?? 1), `${what}: ${name} shows ${w.text} against ${d.text}, not at a rounding half`);
      textOnHalf.push(`${what}: ${name} ${w.text} / ${d.text} (${d.value})`);
    }
  }
  return worst;
}

test('the default design matches the desktop bit for bit', () => {
  const web = wasmSheet({}),
    desk = nativeSheet({});
  assert.deepEqual(web, desk);
  assert.equal(web.labels.nTurns.value, 17.807983571180383);
});

// The model's own fault table: the same fault at the same step.
const faultCases = {
  'zero-frequency': { nioFreq: '0' },
  'empty-frequency': { nioFreq: '' },
  'zero-cylinder': { nioCylDia: '0' },
  'zero-pitch': { nSpacing: '0' },
  'zero-inch-pitch': { nioSpacingIn: '0' },
  'zero-wire': { nWireDia: '0' },
  'wire-equals-cylinder': { nWireDia: '50.8' },
  'negative-wire': { nWireDia: '-1' },
  'wire-wider-than-cylinder': { nWireDia: '60' },
  'zero-tuning-coil': { nioTuneCoilDia: '0' },
  'zero-phasing-coil': { nioPhasingCoilDia: '0' },
  'zero-source-coil': { nioSourceCoilDia: '0' },
  'negative-reactance': { nioSourceCoilC: '-100' },
  // a field holds digits, no exponent: the largest numbers written out
  'too-large-to-store': { nioFaktor: `17${'0'.repeat(307)}` },
  'huge-frequency': { nioFreq: `1${'0'.repeat(300)}` },
  'zero-bandwidth': { nioMeasBW: '0' },
  'zero-bandwidth-and-resistance': { nioMeasBW: '0', nioWireDiaIn: `1${'0'.repeat(308)}` },
  'negative-frequency': { nioFreq: '-7.1' },
  'denormal-frequency': { nioFreq: `0.${'0'.repeat(309)}1` },
  'tiny-frequency': { nioFreq: `0.${'0'.repeat(299)}1` },
};

test('every fault case ends at the same step with the same report', () => {
  for (const [name, inputs] of Object.entries(faultCases)) {
    const desk = nativeSheet(inputs);
    compare(inputs, name);
    if (!['denormal-frequency', 'tiny-frequency', 'negative-frequency'].includes(name))
      assert.ok(desk.fault, `${name} faults on the desktop`);
  }
});

// mulberry32: the same designs on every run.
function random(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomText(rnd, low, high) {
  const v = low + (high - low) * rnd();
  const decimals = Math.floor(rnd() * 6);
  let text = v.toFixed(decimals);
  if (rnd() < 0.15) text = text.replace('.', ',');
  return text;
}

test('a few hundred random designs give the desktop texts', () => {
  const rnd = random(20261216);
  let worst = 0;
  for (let k = 0; k < 300; ++k) {
    const inputs = {
      nioFaktor: randomText(rnd, 2, 40),
      nioCylDia: randomText(rnd, 5, 200),
      nioFreq: randomText(rnd, 0.1, 60),
      nioTuneCoilDia: randomText(rnd, 5, 200),
      nWireDia: randomText(rnd, 0.1, 5),
      nioWireDiaIn: randomText(rnd, 0.004, 0.2),
      nSpacing: randomText(rnd, 0.1, 8),
      nioSpacingIn: randomText(rnd, 0.004, 0.3),
      nioPhasingCoilDia: randomText(rnd, 5, 200),
      nioSourceCoilC: randomText(rnd, -20, 500),
      nioSourceCoilDia: randomText(rnd, 5, 200),
      nioMeasBW: randomText(rnd, 0, 300),
    };
    worst = Math.max(worst, compare(inputs, `design ${k} ${JSON.stringify(inputs)}`));
  }
  console.log(`worst relative difference of a stored double: ${worst.toExponential(2)}`);
  console.log(`texts that differ at a rounding half: ${textOnHalf.length ? textOnHalf.join('; ') : 'none'}`);
});
