// Starts the model while the page is still being read: its code is in the
// head, so the module is compiled and running by the time the sheet's markup
// has been parsed, and the labels are filled before the page first renders.
// It also runs the section under the sheet, once the sheet is on screen.
'use strict';

// The page carries its WebAssembly and its later scripts deflated. The
// browser's own inflater takes well under a millisecond for them, and its
// stream settles in promise reactions only, so a part inflated from the head
// is ready before the parser reads on.
// Why the page could not start, in words for the reader of the page: the
// model is not running, so the text cannot come from it.
class DorvaneStartError extends Error {}
const dorvaneInflated = async (id) => {
  if (typeof DecompressionStream !== 'function') {
    throw new DorvaneStartError('This browser cannot open this page: it lacks DecompressionStream, ' +
      'which unpacks the page\'s calculator (Chrome and Edge 103, Firefox 113 and Safari 16.4 have it).');
  }
  const base64 = document.getElementById(id).textContent.trim();
  let deflated;
  if (Uint8Array.fromBase64) deflated = Uint8Array.fromBase64(base64);
  else {
    // a plain loop: Uint8Array.from with a mapping function takes four times as long, cold
    const bytes = atob(base64);
    deflated = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) deflated[i] = bytes.charCodeAt(i);
  }
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  // a fault surfaces once, from the reader below
  writer.write(deflated).catch(() => {});
  writer.close().catch(() => {});
  const chunks = [];
  let length = 0;
  try {
    for (const reader = stream.readable.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
    }
  } catch {
    throw new DorvaneStartError('This page is damaged: its calculator cannot be unpacked. ' +
      'Save the page again from where it came.');
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
};

window.dorvaneModel = dorvaneInflated('dorvane-wasm').then((wasmBinary) => DorvaneModel({
  // Compiled at once rather than in a background task: the module is small.
  instantiateWasm(imports, receive) {
    receive(new WebAssembly.Instance(new WebAssembly.Module(wasmBinary), imports));
    return {};
  },
}));

// The section under the sheet (the chart library, then the builder's
// script) is evaluated only once the sheet's first frame has been presented:
// evaluating it earlier competes with rastering that frame. Each script's
// text is listed by its hash in the page's policy, so it runs when inserted.
(() => {
  const sectionScripts = ['uplot-script', 'builder-script'];
  const inTask = (fn) => setTimeout(fn, 0);
  async function runSection() {
    for (const id of sectionScripts) {
      const script = document.createElement('script');
      script.text = new TextDecoder().decode(await dorvaneInflated(id));
      document.body.append(script);
    }
  }
  function afterFirstPaint(fn) {
    if (!PerformanceObserver.supportedEntryTypes?.includes('paint')) {
      requestAnimationFrame(() => inTask(fn));
      return;
    }
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      inTask(fn);
    }).observe({ type: 'paint', buffered: true });
  }
  document.addEventListener('dorvane:ready', () => afterFirstPaint(runSection), { once: true });
})();
