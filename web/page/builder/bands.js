// The builder's band table: the design at every band's centre, the current
// band marked, a band chosen to set the frequency. A part of start() in
// builder.js, joined in when the page is built.
/* global element, M, sheet, freqField, word */
/* exported bands, showBands, markCurrentBand */
const bandBody = element('tbody');
const bandTable = element('table', { id: 'bandTable' });
const bands = element(
  'section',
  { id: 'bands', 'aria-labelledby': 'bandsTitle' },
  // TRANSLATORS: the heading of the band table: the design worked out at the centre of each amateur
  // band. One word.
  element('h2', { id: 'bandsTitle' }, N_('Bands')),
  element(
    'p',
    { class: 'hint', id: 'bandsHint' },
    // TRANSLATORS: the note over the band table: each row is the design at the centre of an amateur
    // band, the other fields as typed; choosing a band sets the frequency field. Two sentences.
    N_('The design at the centre of each band, every other field as it stands. Choose a band to set the frequency.'),
  ),
  element('div', { class: 'scroller' }, bandTable),
);
bandTable.setAttribute('aria-describedby', 'bandsHint');
let bandRows = [];

function buildBandHead(columns) {
  const parts = element('tr'),
    captions = element('tr');
  parts.append(
    // TRANSLATORS: the band table's first column head: the amateur band (160 m, 80 m, ...). One
    // word.
    element('th', { scope: 'col', rowspan: 2 }, N_('Band')),
    element('th', { scope: 'col', rowspan: 2 }, 'Frequency', element('span', { class: 'unit' }, 'MHz')),
  );
  for (let c = 0; c < columns.length;) {
    let span = 1;
    while (c + span < columns.length && columns[c + span].part === columns[c].part) ++span;
    parts.append(element('th', { scope: 'colgroup', colspan: span, class: 'part' }, columns[c].part));
    c += span;
  }
  for (const column of columns)
    captions.append(
      element('th', { scope: 'col' }, column.caption, column.unit ? element('span', { class: 'unit' }, column.unit) : ''),
    );
  bandTable.append(element('thead', {}, parts, captions), bandBody);
}

// A row's figures in the columns' order: each column's label as the
// sheet shows it, the coverage where a column names no label.
const cellsOf = (row, columns) => columns.map((c) => (c.label ? row.texts[c.label] : row.coverage_text));

function bandRowElements(row, k, columns) {
  const tr = element(
    'tr',
    { 'data-band': k },
    element(
      'th',
      { scope: 'row' },
      element('button', { type: 'button', 'aria-describedby': `band${k}_edges` }, row.band),
      element('span', { class: 'edges', id: `band${k}_edges` }, row.edges),
    ),
    element('td', {}, row.nioFreq),
  );
  const note = row.said ? word(row.said) : '';
  if (row.fault) tr.append(element('td', { class: 'fault', colspan: columns.length }, note));
  else tr.append(...cellsOf(row, columns).map((text) => element('td', {}, text)));
  if (row.fault || !row.note) return [tr];
  return [tr, element('tr', { class: 'note' }, element('td', { colspan: columns.length + 2 }, note))];
}

// Rows that keep their shape keep their elements: only changed texts are
// written, which lays out less and leaves a focused button where it is.
const shapeOf = (rows) => rows.map((r) => `${r.fault !== null} ${r.note !== ''}`).join();
function showBands(table) {
  if (!bandTable.tHead) buildBandHead(table.columns);
  if (bandRows.length && shapeOf(bandRows) === shapeOf(table.bands)) {
    table.bands.forEach((row, k) => {
      const tr = bandBody.querySelector(`tr[data-band="${k}"]`);
      const said = row.said ? word(row.said) : '';
      const texts = [row.nioFreq, ...(row.fault ? [said] : cellsOf(row, table.columns))];
      tr.querySelectorAll('td').forEach((td, c) => {
        if (td.textContent !== texts[c]) td.textContent = texts[c];
      });
      const note = !row.fault && row.note ? tr.nextElementSibling.firstElementChild : null;
      if (note && note.textContent !== said) note.textContent = said;
    });
  } else {
    bandBody.replaceChildren(...table.bands.flatMap((row, k) => bandRowElements(row, k, table.columns)));
  }
  bandRows = table.bands;
}

function markCurrentBand() {
  const current = M._dv_band_current();
  for (const tr of bandBody.querySelectorAll('tr[data-band]')) {
    const here = +tr.dataset.band === current;
    tr.classList.toggle('current', here);
    if (here) tr.setAttribute('aria-current', 'true');
    else tr.removeAttribute('aria-current');
  }
}

bandBody.addEventListener('click', (e) => {
  const tr = e.target.closest('tr[data-band]');
  if (!tr) return;
  // A line the choice adds or removes above the table (one naming an
  // input that is no size, say) would move the rows: the page scrolls by
  // as much, so the row stays under the pointer.
  const top = tr.getBoundingClientRect().top;
  sheet.setFieldText(freqField, bandRows[+tr.dataset.band].nioFreq);
  const moved = tr.getBoundingClientRect().top - top;
  if (moved) window.scrollBy(0, moved);
  if (!tr.contains(document.activeElement)) tr.querySelector('button').focus({ preventScroll: true });
});
