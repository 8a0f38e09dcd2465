// What a person waits for on the web page, in headless chromium: the page's
// size, the time from navigation start to every label filled (page opened
// from disk, median of 20 fresh loads) and one keystroke in the cylinder
// diameter to every changed label updated (median of 200 real key events).
// usage: node bench/web.mjs [build-web/dorvane.html]
import { mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from '../tests/web/browser.mjs';
import { pathToFileURL } from 'node:url';

const file = process.argv[2] || new URL('../build-web/dorvane.html', import.meta.url).pathname;
const url = pathToFileURL(file).href;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Watches the labels from outside the page's own code: the moment the last
// of them gets its text, relative to navigation start.
const watchLabels = () => {
  window.__labelsFilled = new Promise((resolve) => {
    const check = () => {
      const outputs = document.querySelectorAll('output');
      if (outputs.length === 28 && [...outputs].every((o) => o.textContent !== '')) {
        resolve(performance.now());
        return true;
      }
      return false;
    };
    new MutationObserver((_, obs) => { if (check()) obs.disconnect(); })
      .observe(document, { subtree: true, childList: true, characterData: true });
  });
};

const browser = await launch();
const size = statSync(file).size;

// The floor: a page of 28 empty outputs that a line of script fills, and one
// input whose key handler writes one output; the browser's own share.
const floorFile = join(mkdtempSync(join(tmpdir(), 'dorvane-floor-')), 'floor.html');
writeFileSync(floorFile, `<!DOCTYPE html><meta charset="utf-8"><title>floor</title>
<main id="sheet" aria-busy="true"><input id="nioCylDia" value="50.80">${'<output></output>'.repeat(28)}</main>
<script>const o = document.querySelectorAll('output'); o.forEach((e, i) => { e.id = i ? 'o' + i : 'nlblCylLen'; e.textContent = '1.0'; });
document.getElementById('nioCylDia').addEventListener('beforeinput', (e) => { e.preventDefault(); o[0].textContent = e.data + o[0].textContent.length; });
document.getElementById('sheet').setAttribute('aria-busy', 'false');</script>`);
const floorUrl = pathToFileURL(floorFile).href;

async function loadTimes(target) {
  const times = [];
  for (let k = 0; k < 21; ++k) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(watchLabels);
    await page.goto(target);
    const t = await page.evaluate(() => window.__labelsFilled);
    if (k > 0) times.push(t); // the first load also starts the browser's caches
    await context.close();
  }
  return times;
}
// Alternating, so a busy moment of the machine falls on both.
const loads = [], floorLoads = [];
for (let round = 0; round < 2; ++round) {
  loads.push(...(await loadTimes(url)).slice(0, 10));
  floorLoads.push(...(await loadTimes(floorUrl)).slice(0, 10));
}

// A keystroke: from the key event's time stamp (when the browser took the
// key) to the end of the task that handled it, where every changed label has
// its new text. The digit alternates so that every key changes the results.
async function keyTimes(target) {
  const page = await browser.newPage();
  await page.goto(target);
  await page.waitForSelector('#sheet[aria-busy=false]');
  await page.click('#nioCylDia');
  await page.evaluate(() => {
    window.__keys = [];
    const input = document.getElementById('nioCylDia');
    const label = document.getElementById('nlblCylLen');
    let start = null;
    input.addEventListener('keydown', (e) => { start = e.timeStamp; }, { capture: true });
    // Delivered right after the task that changed the label: the page's own
    // handlers for the key have written every label they change by then.
    new MutationObserver(() => {
      if (start !== null) window.__keys.push(performance.now() - start);
      start = null;
    }).observe(label, { subtree: true, childList: true, characterData: true });
  });
  for (let k = 0; k < 200; ++k) {
    await page.$eval('#nioCylDia', (i) => i.setSelectionRange(i.value.length - 1, i.value.length));
    await page.keyboard.press(k % 2 ? '4' : '7');
    // A person types slower than the page paints: let the frame finish.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  }
  const times = await page.evaluate(() => window.__keys);
  return { page, times };
}
const { page, times: keys } = await keyTimes(url);
const { times: floorKeys } = await keyTimes(floorUrl);
// The labels' own update, inside the page: the handler's synchronous part.
const handler = await page.evaluate(() => {
  const input = document.getElementById('nioCylDia');
  const times = [];
  for (let k = 0; k < 200; ++k) {
    input.setSelectionRange(input.value.length - 1, input.value.length);
    const t0 = performance.now();
    input.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertText', data: k % 2 ? '4' : '7', cancelable: true }));
    times.push(performance.now() - t0);
  }
  return times;
});
await browser.close();

console.log(`page size (HTML, script and WebAssembly): ${(size / 1024).toFixed(1)} KiB (${size} bytes)`);
console.log(`navigation start to every label filled, median of ${loads.length}: ${median(loads).toFixed(1)} ms` +
  ` (floor page ${median(floorLoads).toFixed(1)} ms)`);
console.log(`keystroke in the cylinder diameter to every changed label updated, median of ${keys.length}: ${median(keys).toFixed(3)} ms` +
  ` (floor page ${median(floorKeys).toFixed(3)} ms)`);
console.log(`  of which the page's handler (model and label updates), median of 200: ${median(handler).toFixed(3)} ms`);
