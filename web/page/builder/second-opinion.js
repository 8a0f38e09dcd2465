// The builder's second opinion: the physical limits of the built size, and
// the NEC-2 figures from the decks the model asks the page's engine to run.
// A part of start() in builder.js, joined in when the page is built.
/* global startEngine, element, str, M, parsed, sheet, updateSoon, word, shownNumber, showNecStress */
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
      // TRANSLATORS: a column head of the second opinion's NEC-2 table: the figure named in each
      // row. One word.
      element('th', { scope: 'col' }, N_('Figure')),
      element('th', { scope: 'col' }, 'NEC\u20112'),
      // TRANSLATORS: a column head of the second opinion's NEC-2 table: the sheet's or the measured
      // figure to compare with the NEC-2 one. One or two words ("Comparison").
      element('th', { scope: 'col' }, N_('Beside it')),
    ),
  ),
  necBody,
);
const leftOut = element('p', { id: 'leftOut' });
// TRANSLATORS: a button in the second opinion: saves the NEC-2 input file (the "deck" of cards
// nec2c reads) of the model. A command, a few words.
const download = element('button', { id: 'downloadDeck', type: 'button' }, NC_('button', 'Download NEC\u20112 deck').id);
const deckReason = element('p', { id: 'deckReason', class: 'error' });
const opinionStale = element(
  'p',
  { id: 'opinionStale', class: 'stale-note', hidden: true },
  // TRANSLATORS: a note over the second opinion while fields are being typed: its figures are for
  // the earlier values; they are recalculated once typing pauses. One or two sentences.
  N_('Not current: the second opinion is for the fields as they were; it is updated once typing pauses.'),
);
const opinion = element(
  'section',
  { id: 'secondOpinion', 'aria-labelledby': 'secondOpinionTitle' },
  // TRANSLATORS: the heading of the section that checks the sheet independently (physical limits
  // and a NEC-2 model). Two words.
  element('h2', { id: 'secondOpinionTitle' }, N_('Second opinion')),
  element(
    'p',
    { class: 'hint' },
    N_(
      // TRANSLATORS: the second opinion's opening note: the two independent checks of the sheet
      // (physical limits, a NEC-2 model run by the program nec2c in the page). One sentence.
      'Two checks of the sheet from outside its formula: the limits physics puts on an antenna of the built ' +
        'size, and a NEC\u20112 model of the two cylinders, run by nec2c inside this page.',
    ),
  ),
  element(
    'div',
    { class: 'entry' },
    // TRANSLATORS: the caption of the second opinion's field for the gap between the two cylinders,
    // in mm, where the feed sits in the NEC-2 model. A phrase.
    element('label', { for: 'gap' }, N_('Gap between the cylinders')),
    gap,
    element('span', { class: 'unit' }, 'mm'),
  ),
  gapHint,
  gapError,
  // TRANSLATORS: a heading in the second opinion, over the bounds physics puts on an antenna of
  // this size (Chu-McLean, short dipole). Two words.
  element('h3', {}, N_('Physical limits')),
  limitsList,
  // TRANSLATORS: the heading over the NEC-2 engine's figures in the second opinion (the hyphen
  // does not break); "NEC‑2" is the engine's name.
  element('h3', { id: 'necTitle' }, N_('NEC‑2 model')),
  necStatus,
  element('div', { class: 'scroller' }, necTable),
  leftOut,
  element('p', {}, download),
  deckReason,
  opinionStale,
);
// The short lines under the sheet's own figures, each a link to this section.
const besideLines = new Map(); // label index -> the line's element
function besideLine(label) {
  let line = besideLines.get(label);
  if (line) return line;
  const result = document.querySelector(`#sheet output[data-index="${label}"]`);
  line = result && document.getElementById(`beside_${result.id}`);
  if (!line) return null;
  besideLines.set(label, line);
  line.classList.add('opinion-line');
  return line;
}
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
      // TRANSLATORS: under the second opinion's gap field while it is empty: %s is the gap used, in
      // mm, taken from the cylinder diameter. One sentence.
      ? word({ id: N_('Until you type a gap, it is set from the cylinder diameter: %s mm.'), args: [{ number: begun.gap.text }] })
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
  // TRANSLATORS: in the second opinion when no NEC-2 input file (deck) can be written: %s says why.
  // Short.
  deckReason.textContent = begun.deckReason ? word({ id: N_('No deck: %s.'), args: [begun.deckReason] }) : '';
}

function showNec() {
  const nec = parsed(M._dv_crosscheck_nec());
  necStatus.textContent = nec.nec_reason
    // TRANSLATORS: in the second opinion when the NEC-2 model gives no figures: %s says why. Short.
    ? word({ id: N_('No NEC\u20112 figures: %s.'), args: [nec.nec_reason] })
    : nec.done
      // TRANSLATORS: under the second opinion's NEC-2 table: %s is how many times the program nec2c
      // ran (keep its name). Short.
      ? word({ id: N_('From %s runs of nec2c.'), args: [{ number: String(nec.runs) }] })
      // TRANSLATORS: under the second opinion's NEC-2 table while the program nec2c (keep its name)
      // runs. Short.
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
  for (const b of nec.beside) {
    const line = besideLine(b.label);
    if (!line) continue;
    const link = element('a', { href: '#secondOpinion', class: 'to-opinion' }, word(b.line));
    // the address holds the design: the link only scrolls
    link.addEventListener('click', (event) => {
      event.preventDefault();
      opinion.scrollIntoView();
    });
    line.replaceChildren(link);
  }
  showNecStress();
  if (nec.done) {
    // with the coil the runs found
    deckShown.text = str(M._dv_crosscheck_deck());
    download.disabled = deckShown.text === '';
  }
  return nec.done;
}

function opinionCurrent(current) {
  opinion.classList.toggle('stale', !current);
  for (const line of document.querySelectorAll('.opinion-line')) {
    if (current) line.removeAttribute('data-state');
    else line.setAttribute('data-state', 'pending');
  }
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
