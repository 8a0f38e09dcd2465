// The builder's rough figures at the transmitter's power: the power entry,
// the figures the model forms from it and the sheet's results, and the notes
// on them. A part of start() in builder.js, joined in when the page is built.
/* global element, sheet, str, M, parsed, stressInputs, stressNonPhysical, nonPhysicalNote, powerLinkName, word */
/* exported power, rough, showStress, showNecStress, linkedPower */
const power = element('input', {
  id: 'power',
  type: 'text',
  inputmode: 'decimal',
  autocomplete: 'off',
  spellcheck: 'false',
  'aria-describedby': 'powerError',
  enterkeyhint: 'done',
});
const powerError = element('p', { id: 'powerError', class: 'error', role: 'status' });
// Both notes hold their room, shown or not, in one cell: a band chosen
// shows one, and nothing under the pointer may move for it. The update
// button belongs to the earlier design's note and shows with it.
// TRANSLATORS: a button beside the rough figures' note that the radiation resistance is from an
// earlier design: runs the measured bandwidth's evaluation again for the fields as they are. A
// command, a few words.
const rerun = element('button', { type: 'button', id: 'updateFromBandWidth' }, NC_('button', 'Update from the measured bandwidth').id);
rerun.addEventListener('click', () => sheet.rerunBandWidth());
const staleTexts = {
  earlier: element(
    'span',
    {},
    // TRANSLATORS: a note under the rough figures, after a dagger: the radiation resistance they
    // use belongs to an earlier design; the reader should type the measured bandwidth again (the
    // button beside it does it). One or two sentences.
    N_('Not current: the radiation resistance is from an earlier design; enter the measured bandwidth again.'),
    ' ',
    rerun,
  ),
  // TRANSLATORS: a note under the rough figures, after a dagger: the sheet's results they are
  // formed from are struck through (they belong to earlier values of the fields). One sentence.
  notWritten: element('span', {}, N_('Not current: the sheet results these figures are formed from no longer match the fields.')),
};
const staleNote = element('p', { id: 'roughStale', class: 'stale-note' }, staleTexts.earlier, staleTexts.notWritten);
const figures = element('div', { class: 'figures' });
const rough = element(
  'fieldset',
  { id: 'roughFigures' },
  element('legend', {}, str(M._dv_power_caption())),
  element(
    'div',
    { class: 'entry' },
    // TRANSLATORS: the caption of the rough figures' field: the transmitter's output power, in W.
    // Two words.
    element('label', { for: 'power' }, N_('Transmitter power')),
    power,
    element('span', { class: 'unit' }, 'W'),
  ),
  figures,
  powerError,
  staleNote,
);
const figureOutputs = new Map();
// each figure's NEC-2 counterpart, marked with the second opinion
const necLines = new Map();

function figureOutput(f) {
  let out = figureOutputs.get(f.key);
  if (out) return out;
  const id = `stress_${f.key}`;
  const necLine = element('span', { class: 'nec-line opinion-line', id: `${id}_nec` });
  out = element('output', { id, class: 'value', 'aria-labelledby': `${id}_cap ${id}_unit`, 'aria-describedby': necLine.id });
  figures.append(
    element(
      'div',
      { class: 'entry' },
      element('span', { class: 'cap', id: `${id}_cap` }, f.caption),
      out,
      element('span', { class: 'unit', id: `${id}_unit` }, f.unit),
      necLine,
    ),
  );
  figureOutputs.set(f.key, out);
  necLines.set(f.key, necLine);
  return out;
}

// The figures follow the power and the sheet's radiation resistance,
// and are marked whenever that is not current.
function showStress() {
  const result = parsed(sheet.call('dv_stress', power.value));
  if (result.error) power.setAttribute('aria-invalid', 'true');
  else power.removeAttribute('aria-invalid');
  powerError.textContent = result.error ? word(result.error) : '';
  const marks = stressInputs.map(sheet.stateOf).filter(Boolean);
  const stale = marks.length > 0;
  rough.classList.toggle('stale', stale);
  const earlier = stale && marks.every((m) => m === 'earlier');
  staleNote.classList.toggle('shown', stale);
  staleTexts.earlier.classList.toggle('shown', earlier);
  staleTexts.notWritten.classList.toggle('shown', stale && !earlier);
  if (result.error) for (const out of figureOutputs.values()) out.textContent = '';
  const unphysical = stressNonPhysical;
  for (const f of result.figures ?? []) {
    const out = figureOutput(f);
    out.textContent = f.fault !== null ? word(f.said) : f.text;
    out.classList.toggle('fault', f.fault !== null);
    if (unphysical) out.setAttribute('data-nonphysical', '');
    else out.removeAttribute('data-nonphysical');
    const notes = [necLines.get(f.key).id, stale && staleNote.id, unphysical && nonPhysicalNote.id].filter(Boolean).join(' ');
    if (notes) out.setAttribute('aria-describedby', notes);
    else out.removeAttribute('aria-describedby');
  }
}
// The same figures from NEC-2's impedance, once the second opinion has run.
function showNecStress() {
  const nec = parsed(sheet.call('dv_crosscheck_stress', power.value));
  for (const [key, line] of necLines) {
    const f = nec.figures?.find((g) => g.key === key);
    line.textContent = word(f ? f.line : nec.reason);
  }
}
// A design without a power (a link without one, the defaults) has the default.
const linkedPower = () => sheet.link.get(powerLinkName) || str(M._dv_power_default_text());
power.value = linkedPower();
power.addEventListener('input', () => {
  sheet.link.set(powerLinkName, power.value);
  showStress();
  showNecStress();
});
