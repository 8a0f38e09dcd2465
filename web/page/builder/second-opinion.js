// The builder's second opinion: the physical limits of the built size, and
// the NEC-2 figures from the decks the model asks the page's engine to run.
// A part of start() in builder.js, joined in when the page is built.
/* global startEngine, element, str, M, parsed, sheet, updateSoon, word, shownNumber */
/* exported gapLinkName, gap, opinion, opinionCurrent, runOpinion, finishOpinionNow */
// (NEC-2 is written with a non-breaking hyphen: a line never splits it.)
// The limits come with the sheet's own figures beside them; the NEC-2
// figures follow as the page's engine answers the model's decks.
const gapLinkName = 'gap';
const engine = startEngine();
window.dorvaneNec = engine;
const gap = element('input', {
  id: 'gap',
  type: 'text',
  inputmode: 'decimal',
  autocomplete: 'off',
  spellcheck: 'false',
  'aria-describedby': 'gapHint gapError',
  enterkeyhint: 'done',
  placeholder: '',
});
const gapError = element('p', { id: 'gapError', class: 'error', role: 'status' });
const gapHint = element('p', { id: 'gapHint', class: 'hint' });
const limitsList = element('ul', { id: 'limits' });
const necStatus = element('p', { id: 'necStatus' });
const necBody = element('tbody');
const necTable = element(
  'table',
  { id: 'necFigures', 'aria-labelledby': 'necTitle' },
  element(
    'thead',
    {},
    element(
      'tr',
      {},
      element('th', { scope: 'col' }, N_('Figure')),
      element('th', { scope: 'col' }, 'NEC\u20112'),
      element('th', { scope: 'col' }, N_('Beside it')),
    ),
  ),
  necBody,
);
const leftOut = element('p', { id: 'leftOut' });
const download = element('button', { id: 'downloadDeck', type: 'button' }, N_('Download NEC\u20112 deck'));
const deckReason = element('p', { id: 'deckReason', class: 'error' });
const opinionStale = element(
  'p',
  { id: 'opinionStale', class: 'stale-note', hidden: true },
  N_('Not current: the second opinion is for the fields as they were; it follows once typing pauses.'),
);
const opinion = element(
  'section',
  { id: 'secondOpinion', 'aria-labelledby': 'secondOpinionTitle' },
  element('h2', { id: 'secondOpinionTitle' }, N_('Second opinion')),
  element(
    'p',
    { class: 'hint' },
    N_(
      'Two checks of the sheet from outside its formula: the limits physics puts on an antenna of the built ' +
        'size, and a NEC\u20112 model of the two cylinders, run by nec2c inside this page.',
    ),
  ),
  element(
    'div',
    { class: 'entry' },
    element('label', { for: 'gap' }, N_('Gap between the cylinders')),
    gap,
    element('span', { class: 'unit' }, 'mm'),
  ),
  gapHint,
  gapError,
  element('h3', {}, N_('Physical limits')),
  limitsList,
  element('h3', { id: 'necTitle' }, 'NEC\u20112 model'),
  necStatus,
  element('div', { class: 'scroller' }, necTable),
  leftOut,
  element('p', {}, download),
  deckReason,
  opinionStale,
);
let deckShown = { name: '', text: '' };
let opinionRun = 0;

function showBegun(begun) {
  gapError.textContent = begun.gap.error ? word(begun.gap.error) : '';
  if (begun.gap.error) gap.setAttribute('aria-invalid', 'true');
  else gap.removeAttribute('aria-invalid');
  // shown like every figure, with the language's decimal mark
  gap.placeholder = shownNumber(begun.gap.text);
  gapHint.textContent =
    gap.value === ''
      ? word({ id: N_('Until typed, the gap follows the cylinder diameter: %s mm.'), args: [{ number: begun.gap.text }] })
      : '';
  limitsList.replaceChildren(
    ...begun.limits.map((l) =>
      element(
        'li',
        {},
        element('span', { class: 'sentence' }, word(l.text)),
        l.sheet ? element('span', { class: 'sheet-figure' }, word(l.sheet)) : '',
      ),
    ),
  );
  leftOut.textContent = word(begun.leftOut);
  deckShown = { name: begun.deckName, text: str(M._dv_crosscheck_deck()) };
  download.disabled = deckShown.text === '';
  deckReason.textContent = begun.deckReason ? word({ id: N_('No deck: %s.'), args: [begun.deckReason] }) : '';
}

function showNec() {
  const nec = parsed(M._dv_crosscheck_nec());
  necStatus.textContent = nec.nec_reason
    ? word({ id: N_('No NEC\u20112 figures: %s.'), args: [nec.nec_reason] })
    : nec.done
      ? word({ id: N_('From %s runs of nec2c.'), args: [{ number: String(nec.runs) }] })
      : word({ id: N_('nec2c is running\u2026') });
  necTable.hidden = Boolean(nec.nec_reason) && !nec.figures.some((f) => f.formed);
  necBody.replaceChildren(
    ...nec.figures.map((f) =>
      element(
        'tr',
        { 'data-key': f.key },
        element('th', { scope: 'row' }, word({ id: f.caption })),
        element(
          'td',
          { class: f.formed ? 'value' : 'value reason' },
          !nec.done && !nec.nec_reason ? '\u2026' : !f.formed ? word(f.text) : [shownNumber(f.text), f.unit].filter(Boolean).join(' '),
        ),
        element('td', {}, f.sheet ? word(f.sheet) : ''),
      ),
    ),
  );
  return nec.done;
}

function opinionCurrent(current) {
  opinion.classList.toggle('stale', !current);
  opinionStale.hidden = current;
  opinion.setAttribute('aria-busy', current ? 'false' : 'true');
}

const encoder = new TextEncoder();
function take(result) {
  const bytes = encoder.encode(result.output);
  M.HEAPU8.set(bytes, M._dv_crosscheck_output_room(bytes.length));
  M.ccall('dv_crosscheck_take', null, ['number', 'string'], [result.status, result.errors]);
}

// The model asks for one deck at a time; each goes to the worker, and
// an edit meanwhile leaves the rest of the old run unasked.
async function runOpinion() {
  const run = ++opinionRun;
  showBegun(parsed(M.ccall('dv_crosscheck_begin', 'number', ['string'], [gap.value])));
  showNec();
  for (let deck = str(M._dv_crosscheck_pending()); deck; deck = str(M._dv_crosscheck_pending())) {
    const result = await engine.run(deck);
    if (run !== opinionRun) return;
    take(result);
  }
  showNec();
  opinionCurrent(true);
  opinion.dataset.shown = run; // which opinion is shown, for whoever waits on one
}

// For paper: what is pending is run at once, in the page.
function finishOpinionNow() {
  if (opinion.getAttribute('aria-busy') === 'false') return;
  const run = ++opinionRun;
  showBegun(parsed(M.ccall('dv_crosscheck_begin', 'number', ['string'], [gap.value])));
  for (let deck = str(M._dv_crosscheck_pending()); deck; deck = str(M._dv_crosscheck_pending())) {
    const result = engine.runNow(deck);
    if (!result) return; // the engine is not unpacked yet: the opinion stays marked
    take(result);
  }
  showNec();
  opinionCurrent(true);
  opinion.dataset.shown = run;
}

download.addEventListener('click', () => {
  const url = URL.createObjectURL(new Blob([deckShown.text], { type: 'application/octet-stream' }));
  const a = element('a', { href: url, download: deckShown.name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
});
gap.value = sheet.link.get(gapLinkName) ?? '';
gap.addEventListener('input', () => {
  sheet.link.set(gapLinkName, gap.value);
  updateSoon();
});
