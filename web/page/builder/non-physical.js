// The marks on results formed from an input that is no physical size, and
// the line naming it. A part of start() in builder.js, joined in when the
// page is built.
/* global element, parsed, M, word */
/* exported nonPhysicalNote, sheetOutputs, stressNonPhysical, showNonPhysical */
// Marked like results that are not current, with a line naming the input.
const nonPhysicalNote = element('p', { id: 'nonPhysicalNote', hidden: true });
document.getElementById('marksNote').after(nonPhysicalNote);
const sheetOutputs = [...document.querySelectorAll('#sheet output[data-index]')];
let nonPhysical = new Set();
// whether the rough figures are formed from such an input, as the model says
let stressNonPhysical = false;
function markNonPhysical(out, marked) {
  if (marked === out.hasAttribute('data-nonphysical')) return;
  if (marked) out.setAttribute('data-nonphysical', '');
  else out.removeAttribute('data-nonphysical');
  // the second opinion's line beside it, if it has one, is read with it either way
  const notes = [marked && nonPhysicalNote.id, out.dataset.beside].filter(Boolean).join(' ');
  if (notes) out.setAttribute('aria-describedby', notes);
  else out.removeAttribute('aria-describedby');
}
function showNonPhysical() {
  const result = parsed(M._dv_non_physical());
  nonPhysical = new Set(result.labels);
  stressNonPhysical = result.stress;
  for (const out of sheetOutputs) markNonPhysical(out, nonPhysical.has(+out.dataset.index));
  const note = result.note ? word(result.note) : '';
  if (nonPhysicalNote.textContent !== note) nonPhysicalNote.textContent = note;
  nonPhysicalNote.hidden = !result.note;
}
