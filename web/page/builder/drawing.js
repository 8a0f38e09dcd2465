// The builder's scale drawing, the model's SVG shown as it is. A part of
// start() in builder.js, joined in when the page is built.
/* global element, str, M, word */
/* exported drawing, showDrawing */
// Its box scrolls on a narrow screen: in the tab order, so keys scroll it too.
const drawingPlace = element('div', { class: 'svg', tabindex: 0, role: 'group', 'aria-labelledby': 'drawingTitle' });
const drawing = element(
  'figure',
  { id: 'drawing', 'aria-labelledby': 'drawingTitle' },
  // TRANSLATORS: the heading of the to-scale drawing of the antenna: cylinders and coils with their
  // dimensions. Two words.
  element('figcaption', {}, element('h2', { id: 'drawingTitle' }, N_('Scale drawing'))),
  drawingPlace,
);
let drawingText = '';
function showDrawing() {
  const text = str(M._dv_scale_drawing());
  if (text === drawingText) return;
  drawingText = text;
  const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  if (svg.namespaceURI !== 'http://www.w3.org/2000/svg') return;
  // each text, the title and the description in the reader's language, from their messages
  for (const e of svg.querySelectorAll('[data-message]')) {
    e.textContent = word(JSON.parse(e.getAttribute('data-message')));
    e.removeAttribute('data-message');
  }
  drawingPlace.replaceChildren(document.importNode(svg, true));
}
