// Starts the model. For a link, while the page is still being read: its code
// is in the head, so the module is compiled and running by the time the
// sheet's markup has been parsed, and the labels are filled before the page
// first renders. For the default design, whose texts the page was built
// with, once the sheet is on screen, so the first paint waits for nothing
// but the markup; until the model holds the fields, what is typed into them
// is kept here and handed to the page script. It also runs the section under
// the sheet, once the sheet is on screen.
'use strict';

// The page carries its WebAssembly and its later scripts deflated. The
// browser's own inflater takes well under a millisecond for them, and its
// stream settles in promise reactions only, so a part inflated from the head
// is ready before the parser reads on.
// Why the page could not start, as a message for the reader of the page: the
// model is not running, so the text cannot come from it, and the catalogs
// may not be unpacked either, so its words travel with the languages' names
// (the start-up context).
class DorvaneStartError extends Error {
  constructor(message) {
    super(message.id);
    this.words = message;
  }
}
const dorvaneInflated = async (id) => {
  if (typeof DecompressionStream !== 'function') {
    throw new DorvaneStartError(
      NC_(
        'start-up',
        // TRANSLATORS: the status line when the browser is too old to open the page; the browser names and versions stay.
        "This browser cannot open this page: it lacks DecompressionStream, which unpacks the page's calculator (Chrome and Edge 103, Firefox 113 and Safari 16.4 have it).",
      ),
    );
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
    throw new DorvaneStartError(
      // TRANSLATORS: the status line when the page file is damaged and cannot start.
      NC_('start-up', 'This page is damaged: its calculator cannot be unpacked. Save the page again from where it came.'),
    );
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
};

// The reader's language: the link's choice, else the first of the browser's
// languages the page has (dorvaneLanguages, written in ahead of this script).
const dorvaneLanguageLink = 'lang';
const dorvaneLanguageCode = (() => {
  const linked = new URLSearchParams(location.hash.slice(1)).get(dorvaneLanguageLink);
  if (linked && Object.hasOwn(dorvaneLanguages, linked)) return linked;
  for (const tag of navigator.languages ?? [navigator.language]) {
    const code = String(tag).toLowerCase().split('-')[0];
    if (Object.hasOwn(dorvaneLanguages, code)) return code;
  }
  return 'en';
})();
// Its catalog, {key: text}, unpacked from the head like the model: the
// inflater settles in promise reactions, so it is here before the parser
// reaches the language script, which waits for it otherwise. A catalog that
// cannot be unpacked leaves the page in English (and the start-up error says
// why).
/* exported dorvaneMessagesReady */
let dorvaneMessages = dorvaneLanguageCode === 'en' ? {} : null;
const dorvaneMessagesReady =
  dorvaneLanguageCode === 'en'
    ? Promise.resolve(dorvaneMessages)
    : dorvaneInflated('dorvane-catalogs').then(
        (bytes) => {
          const packed = JSON.parse(new TextDecoder().decode(bytes));
          const texts = packed[dorvaneLanguageCode];
          dorvaneMessages = {};
          packed.keys.forEach((key, i) => {
            if (texts[i]) dorvaneMessages[key] = texts[i];
          });
          return dorvaneMessages;
        },
        () => (dorvaneMessages = {}),
      );

// Runs a script the page carries as text; each such text is listed by its
// hash in the page's policy, so it runs when inserted.
const dorvaneRun = (text) => {
  const script = document.createElement('script');
  script.text = text;
  (document.body ?? document.head).append(script);
};

// Work that would compete with the first frame, run once it has been
// presented: evaluating it earlier competes with rastering that frame.
const dorvaneAfterFirstPaint = (fn) => {
  const inTask = () => setTimeout(fn, 0);
  if (!PerformanceObserver.supportedEntryTypes?.includes('paint')) {
    requestAnimationFrame(inTask);
    return;
  }
  new PerformanceObserver((list, observer) => {
    if (!list.getEntriesByName('first-contentful-paint').length) return;
    observer.disconnect();
    inTask();
  }).observe({ type: 'paint', buffered: true });
};

// The page was built with the default design's texts in its sheet; an
// address with a design in it needs the model before the first paint.
const dorvaneShowsBuiltTexts = 'prefilled' in document.documentElement.dataset && location.hash.length <= 1;
// Such a sheet may be painted as it is read, as plain markup is: the
// render-blocking link that makes a link's first frame wait for the page
// script is not needed for it.
if (dorvaneShowsBuiltTexts) document.querySelector('link[rel=expect][blocking~=render]')?.remove();
// A link's design replaces the built texts; should the browser paint before
// the page script has shown it (the render-blocking link gives way under a
// heavy load), the built texts must not pass for the link's.
else document.documentElement.dataset.filling = '';

// Edits made before the model holds the fields, in order, for the page
// script to take through the model's field rules once it runs. The field
// keeps its text meanwhile: the browser's own edit is cancelled.
window.dorvaneEarlyEdits = [];
if (dorvaneShowsBuiltTexts) {
  const keep = (e) => {
    if (!window.dorvaneEarlyEdits || !e.target.matches?.('#sheet input')) return;
    e.preventDefault();
    // a cut or a drop waits for the model; typing, deleting and pasting are kept
    if (e.type === 'cut' || e.type === 'drop') return;
    const text = e.type === 'paste' ? e.clipboardData?.getData('text/plain') : e.data;
    window.dorvaneEarlyEdits.push({ input: e.target, kind: e.type === 'paste' ? 'insertText' : e.inputType, text: text ?? '' });
  };
  for (const type of ['beforeinput', 'paste', 'cut', 'drop']) document.addEventListener(type, keep, { capture: true });
}

// The glue travels deflated like the module: it is run once inflated, which
// settles before the parser reads on, as the module does.
const dorvaneStartModel = () =>
  Promise.all([dorvaneInflated('dorvane-glue'), dorvaneInflated('dorvane-wasm')]).then(([glue, wasmBinary]) => {
    dorvaneRun(new TextDecoder().decode(glue));
    return DorvaneModel({
      // Compiled at once rather than in a background task: the module is small.
      instantiateWasm(imports, receive) {
        receive(new WebAssembly.Instance(new WebAssembly.Module(wasmBinary), imports));
        return {};
      },
    });
  });
window.dorvaneModel = dorvaneShowsBuiltTexts
  ? new Promise((start) => dorvaneAfterFirstPaint(start)).then(dorvaneStartModel)
  : dorvaneStartModel();

// The section under the sheet: the chart library, then the builder's script.
document.addEventListener(
  'dorvane:ready',
  () =>
    dorvaneAfterFirstPaint(async () => {
      for (const id of ['uplot-script', 'builder-script']) dorvaneRun(new TextDecoder().decode(await dorvaneInflated(id)));
    }),
  { once: true },
);
