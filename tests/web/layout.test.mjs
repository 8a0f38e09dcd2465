// How the page fits and reads, in Debian's chromium: every width from 320 to
// 2560 px at 100 % and 200 % zoom and at a 24 px default text size, axe-core
// in both colour schemes, the input borders' contrast, and screenshots.
//
// Browser zoom Z in a window W device pixels wide gives the page a viewport
// of W / Z CSS pixels at a device pixel ratio of Z, with every text size
// unchanged; that is what the zoomed runs emulate (viewport W / 2, device
// scale factor 2), for windows 640..2560 px, so the page sees 320..1280 CSS
// px. The default text size is the browser's own setting, which rem and em
// media queries follow; it is set through CDP's Page.setFontSizes, the
// preference the browser's text-size setting writes.
import { describe, before, after } from 'node:test';
import { test } from './shard.mjs';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { launch, launchWithMinimumFontSize, pageUrl } from './browser.mjs';

const shots = process.env.DORVANE_SCREENSHOTS || new URL('../../build-web/screenshots/', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open({
  width = 1280,
  zoom = 1,
  fontSize = 16,
  minimumFontSize = 0,
  scheme = 'light',
  fragment = '',
  bypassCSP = false,
} = {}) {
  const contextOptions = {
    viewport: { width: Math.round(width / zoom), height: 800 },
    deviceScaleFactor: zoom,
    colorScheme: scheme,
    bypassCSP,
  };
  const context = minimumFontSize
    ? await launchWithMinimumFontSize(minimumFontSize, contextOptions)
    : await browser.newContext(contextOptions);
  const page = minimumFontSize ? (context.pages()[0] ?? (await context.newPage())) : await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  if (fontSize !== 16) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
  }
  await page.goto(pageUrl(fragment));
  await page.waitForSelector('#sheet[aria-busy=false]');
  assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).fontSize), `${Math.max(fontSize, minimumFontSize)}px`);
  page.errors = errors;
  return page;
}

// Everything that breaks the layout at the page's present width, as lines of
// text (empty when it holds). Generic over the page: every visible box that
// holds text or is a control counts, wherever it is; boxes taken out of the
// flow (absolutely placed overlays, such as a chart's cursor layer) and the
// insides of drawings are left to their owners. A wide data table may scroll
// inside a box of its own (the one sideways scroll readers accept): its
// cells count as far as that box shows them.
function layoutFaults() {
  const faults = [];
  const viewport = document.documentElement.clientWidth;
  if (document.documentElement.scrollWidth > viewport)
    faults.push(`page ${document.documentElement.scrollWidth} px wide in a ${viewport} px viewport`);
  const name = (e) =>
    e.id
      ? `#${e.id}`
      : `${e.localName}${e.className && typeof e.className === 'string' ? '.' + e.className.split(' ')[0] : ''} "${e.textContent.trim().slice(0, 30)}"`;
  const outOfFlow = (e) => {
    for (let a = e; a && a !== document.body; a = a.parentElement) {
      const style = getComputedStyle(a);
      if (style.position === 'absolute' || style.position === 'fixed') return true;
    }
    return false;
  };
  const controls = 'input, output, button, select, textarea, legend, svg, canvas, img';
  const leaves = [...document.body.querySelectorAll('*')].filter((e) => {
    if (e.closest('svg') && e.localName !== 'svg') return false;
    if (e.closest('dialog:not([open]), [hidden], noscript, script, style')) return false;
    const rect = e.getBoundingClientRect();
    if (rect.width === 0 || rect.height === 0 || getComputedStyle(e).visibility === 'hidden') return false;
    const ownText = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.data.trim());
    return (e.matches(controls) || ownText) && !outOfFlow(e);
  });
  // Less than half a pixel is rounding (a canvas is sized in whole pixels), not a fault.
  const eps = 0.5;
  const inside = (a, b) => a.left >= b.left - eps && a.right <= b.right + eps && a.top >= b.top - eps && a.bottom <= b.bottom + eps;
  const scrollerOf = (e) => {
    for (let a = e.parentElement; a && a !== document.body; a = a.parentElement)
      if (/auto|scroll/.test(getComputedStyle(a).overflowX)) return a;
    return null;
  };
  const clip = (r, c) =>
    DOMRect.fromRect({
      x: Math.max(r.left, c.left),
      y: Math.max(r.top, c.top),
      width: Math.max(0, Math.min(r.right, c.right) - Math.max(r.left, c.left)),
      height: Math.max(0, Math.min(r.bottom, c.bottom) - Math.max(r.top, c.top)),
    });
  const boxes = [];
  for (const e of leaves) {
    const scroller = scrollerOf(e);
    const whole = e.getBoundingClientRect();
    const rect = scroller ? clip(whole, scroller.getBoundingClientRect()) : whole;
    if (rect.width > 0 && rect.height > 0) boxes.push({ e, rect, whole, scroller });
  }
  for (const scroller of new Set(boxes.map((b) => b.scroller).filter(Boolean))) {
    const r = scroller.getBoundingClientRect();
    if (r.right > viewport + eps || r.left < -eps) faults.push(`${name(scroller)} outside the viewport`);
    const group = scroller.parentElement?.closest('fieldset, section, table');
    if (group && !inside(r, group.getBoundingClientRect())) faults.push(`${name(scroller)} outside ${name(group)}`);
  }
  for (const { e, rect, whole } of boxes) {
    if (rect.right > viewport + eps || rect.left < -eps) faults.push(`${name(e)} outside the viewport`);
    // text wider or taller than its own box: cut off, or spilling over its neighbours
    if (e.matches('input, output, textarea')) {
      if (e.scrollWidth > e.clientWidth) faults.push(`${name(e)} text ${e.scrollWidth} px in ${e.clientWidth} px`);
    } else if (!e.matches(controls)) {
      const range = document.createRange();
      range.selectNodeContents(e);
      const text = range.getBoundingClientRect();
      // a line cut where it shows an ellipsis, the whole of it in its title
      const shortened = getComputedStyle(e).textOverflow === 'ellipsis' && e.title === e.textContent;
      if (!inside(text, whole) && !shortened) faults.push(`${name(e)} text overflows its box`);
      if (e.scrollWidth > e.clientWidth && getComputedStyle(e).display !== 'inline' && !shortened) faults.push(`${name(e)} text clipped`);
      // a word wrapped inside itself to fit ("Cylin|der")
      for (const node of e.childNodes) {
        if (node.nodeType !== Node.TEXT_NODE) continue;
        for (const word of node.data.matchAll(/\S+/g)) {
          range.setStart(node, word.index);
          range.setEnd(node, word.index + word[0].length);
          if (new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1) faults.push(`${name(e)} "${word[0]}" broken`);
        }
      }
    }
    // every box inside its group
    const group = e.parentElement?.closest('fieldset, section, table');
    if (group && !inside(rect, group.getBoundingClientRect())) faults.push(`${name(e)} outside ${name(group)}`);
  }
  // A sticky line pinned at the top of a scrolled page lies over what is
  // scrolled under it, as it is meant to; it must never hide the field
  // being typed into.
  const pinned = (e) => {
    for (let a = e; a && a !== document.body; a = a.parentElement) {
      const style = getComputedStyle(a);
      if (style.position === 'sticky' && window.scrollY > 0 && Math.abs(a.getBoundingClientRect().top - parseFloat(style.top)) <= eps)
        return a;
    }
    return null;
  };
  const meets = (a, b) =>
    Math.min(a.right, b.right) - Math.max(a.left, b.left) > eps && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > eps;
  const focused = document.activeElement;
  for (const box of boxes) {
    // once a box: the pairs below ask it of every other box
    const line = (box.line = pinned(box.e));
    if (line && focused && focused !== document.body && !line.contains(focused) && meets(box.rect, focused.getBoundingClientRect()))
      faults.push(`${name(line)} hides the focused ${name(focused)}`);
  }
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i],
        b = boxes[j];
      if (a.e.contains(b.e) || b.e.contains(a.e)) continue;
      if (a.line !== b.line) continue;
      if (meets(a.rect, b.rect)) faults.push(`${name(a.e)} overlaps ${name(b.e)}`);
    }
  }
  // groups side by side or stacked, never over one another
  const groups = [...document.querySelectorAll('fieldset, section')].filter((g) => g.getClientRects().length);
  for (let i = 0; i < groups.length; ++i) {
    for (let j = i + 1; j < groups.length; ++j) {
      if (groups[i].contains(groups[j]) || groups[j].contains(groups[i])) continue;
      const a = groups[i].getBoundingClientRect(),
        b = groups[j].getBoundingClientRect();
      if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > eps && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > eps)
        faults.push(`${name(groups[i])} overlaps ${name(groups[j])}`);
    }
  }
  return faults;
}

// Windows from 320 px in steps of 40 (the widths the page sees at 200 % are
// half of these), and the last one exactly 2560.
const windows = (from) => [...Array(Math.floor((2560 - from) / 40) + 1).keys()].map((k) => from + 40 * k);

const settings = [
  { name: '100 % zoom, 16 px text', zoom: 1, fontSize: 16, from: 320 },
  { name: '200 % zoom, 16 px text', zoom: 2, fontSize: 16, from: 640 },
  { name: '100 % zoom, 24 px text', zoom: 1, fontSize: 24, from: 320 },
  // no text smaller than 24 px, whatever the page asks for
  { name: '100 % zoom, 24 px smallest text', zoom: 1, fontSize: 16, minimumFontSize: 24, from: 320 },
  // the status line, the marks, the warning sign and the link notice take room too
  {
    name: '100 % zoom, 16 px text, with a fault and a link notice shown',
    zoom: 1,
    fontSize: 16,
    from: 320,
    fragment: '#nioCylDia=60&unknownName=1&nioFreq=14%2',
    fault: true,
  },
];

// Each setting in a context of its own, side by side: the widths within one
// go one after the other, as a window is resized.
describe('layout at every width', { concurrency: true }, () => {
  for (const setting of settings) {
    test(`nothing overlaps, is cut off or scrolls sideways from 320 to 2560 px at ${setting.name}`, async () => {
      const page = await open({
        width: setting.from,
        zoom: setting.zoom,
        fontSize: setting.fontSize,
        minimumFontSize: setting.minimumFontSize,
        fragment: setting.fragment,
      });
      if (setting.fault) {
        await page.click('#nioFreq');
        await page.$eval('#nioFreq', (i) => i.setSelectionRange(0, i.value.length));
        await page.keyboard.type('0');
        assert.ok(await page.$eval('#status', (e) => e.textContent.length > 0), 'a fault shown');
        assert.ok(await page.$eval('#linkNotice', (e) => !e.hidden), 'a link notice shown');
        assert.ok(await page.$$eval('#sheet output[data-state]', (os) => os.length > 0), 'results marked');
      }
      const broken = [];
      for (const width of windows(setting.from)) {
        await page.setViewportSize({ width: Math.round(width / setting.zoom), height: 800 });
        // what a reader sees once the page has followed the new width (charts resize in a frame)
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const faults = await page.evaluate(layoutFaults);
        if (faults.length)
          broken.push(`${width} px: ${faults.slice(0, 4).join('; ')}${faults.length > 4 ? ` and ${faults.length - 4} more` : ''}`);
      }
      assert.deepEqual(broken, []);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test('a phone held sideways and a tablet keep the window arrangement where it fits', async () => {
  // 1280: the millimetre and inch groups side by side as in the window
  const wide = await open({ width: 1280 });
  const box = (page, id) => page.$eval(`#${id}`, (e) => e.getBoundingClientRect().toJSON());
  const [mm, inch] = [await box(wide, 'GroupBox1'), await box(wide, 'GroupBox6')];
  assert.ok(inch.left >= mm.right && Math.abs(inch.top - mm.top) < 1, 'inch group beside the millimetre one');
  await wide.context().close();
  // 800: one column, two entries a row
  const tablet = await open({ width: 800 });
  const [dia, ratio, length] = [await box(tablet, 'nioCylDia'), await box(tablet, 'nioFaktor'), await box(tablet, 'nlblCylLen')];
  assert.ok(Math.abs(dia.top - ratio.top) < 1 && ratio.left > dia.right, 'two entries on the first row');
  assert.ok(length.top > dia.bottom, 'the third column under the first two');
  await tablet.context().close();
});

// Relative luminance and contrast ratio of CSS colours, by the WCAG formulas.
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css
      .match(/[\d.]+/g)
      .slice(0, 3)
      .map((v) => {
        const c = v / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

for (const scheme of ['light', 'dark']) {
  test(`no axe-core violation in the ${scheme} scheme at 360 and 1280 px, with a fault shown too`, async () => {
    for (const [width, fault] of [
      [360, false],
      [1280, false],
      [360, true],
      [1280, true],
    ]) {
      // axe is injected as a script, which the page's own policy refuses
      const page = await open({ width, scheme, bypassCSP: true });
      if (fault) {
        // a frequency of 0 typed over the whole field: division by zero
        await page.click('#nioFreq', { clickCount: 3 });
        await page.keyboard.type('0');
      }
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () =>
        (await window.axe.run(document, { resultTypes: ['violations'] })).violations.map(
          (v) =>
            `${v.id}: ${v.nodes
              .map((n) => n.target.join(' '))
              .slice(0, 5)
              .join(', ')}`,
        ),
      );
      assert.deepEqual(violations, [], `${width} px${fault ? ', a fault shown' : ''}`);
      await page.context().close();
    }
  });

  test(`input borders stand out at 3:1 from the field and the group around it in the ${scheme} scheme`, async () => {
    const page = await open({ width: 1280, scheme });
    const colours = await page.$$eval('input', (inputs) =>
      inputs.map((i) => {
        let around = i.parentElement;
        while (around && getComputedStyle(around).backgroundColor === 'rgba(0, 0, 0, 0)') around = around.parentElement;
        return {
          id: i.id,
          sheet: !!i.closest('#sheet'),
          edge: getComputedStyle(i).borderTopColor,
          fill: getComputedStyle(i).backgroundColor,
          around: getComputedStyle(around ?? document.documentElement).backgroundColor,
        };
      }),
    );
    assert.equal(colours.filter((c) => c.sheet).length, 16, "the sheet's sixteen fields among them");
    for (const c of colours) {
      assert.ok(contrast(c.edge, c.fill) >= 3, `${c.id}: border ${c.edge} on ${c.fill}`);
      assert.ok(contrast(c.edge, c.around) >= 3, `${c.id}: border ${c.edge} beside ${c.around}`);
    }
    // and fields are framed where results are not, whatever the fill
    const frames = () =>
      page.evaluate(() =>
        ['nioFreq', 'nlblCylLen'].map((id) => {
          const style = getComputedStyle(document.getElementById(id));
          return `${style.borderLeftStyle} ${style.borderBottomStyle}`;
        }),
      );
    assert.deepEqual(await frames(), ['solid solid', 'none dotted']);
    // forced colours drop fills and shadows, never borders
    await page.emulateMedia({ forcedColors: 'active' });
    assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
    assert.deepEqual(await frames(), ['solid solid', 'none dotted']);
    await page.context().close();
  });
}

test("the colour scheme follows the system's; screenshots at 360, 800 and 1280 px in both", async () => {
  for (const scheme of ['light', 'dark']) {
    for (const width of [360, 800, 1280]) {
      const page = await open({ width, scheme });
      const [face, text] = await page.evaluate(() => [
        getComputedStyle(document.documentElement).backgroundColor,
        getComputedStyle(document.body).color,
      ]);
      // dark text on a light face, or light on a dark one
      assert.equal(contrast(face, 'rgb(0, 0, 0)') > contrast(face, 'rgb(255, 255, 255)'), scheme === 'light', `${scheme} face ${face}`);
      assert.ok(contrast(face, text) >= 4.5, `${scheme}: ${text} on ${face}`);
      await page.screenshot({ path: `${shots}layout-${width}-${scheme}.png`, fullPage: true });
      await page.context().close();
    }
  }
});
