// The analyser's sweep: a Touchstone file the reader opens or drops on the
// page, read by the model inside the page (nothing is sent anywhere), its
// figures, an SWR chart with the 2:1 band and the design frequency, R and X
// beside it, and the bandwidths to compare the measured one with. Its button
// types the measured bandwidth into the sheet's field as an edit would.
// A part of start() in builder.js, joined in when the page is built.
/* global M, element, parsed, sheet, word, shownNumber, gap, fontPx, colour, chartSize */
/* exported analyser, showAnalyser, openSweep */
// Pieces of the file handed to the model: a long sweep is never one string.
const analyserPiece = 64 * 1024;
// The SWR axis ends here unless the sweep stays lower: the band's own
// shape is what a builder reads, not how far the edges climb.
const swrAxisTop = 5;
const measuredField = sheet.fieldIndex('nioMeasBW');

const sweepFile = element('input', { id: 'analyserFile', type: 'file', accept: '.s1p,.S1P' });
const refusal = element('p', { id: 'analyserRefusal', class: 'error', role: 'status' });
const figuresBody = element('tbody');
const compareBody = element('tbody');
const retune = element('p', { id: 'analyserRetune' });
const useMeasured = element(
  'button',
  { id: 'useMeasuredBandwidth', type: 'button', disabled: true },
  // TRANSLATORS: a button under the analyser's figures: it types the measured 2:1 bandwidth into
  // the sheet's "Measured Band Width" field. Short.
  N_('Use as the measured bandwidth'),
);
const fileShown = element('p', { id: 'analyserShown' });
const swrPlace = element('div', { class: 'chart', 'aria-hidden': 'true' });
const rxPlace = element('div', { class: 'chart', 'aria-hidden': 'true' });
const swrPanel = element(
  'div',
  { class: 'panel' },
  // TRANSLATORS: title over the analyser's SWR chart; 50 ohm is the line it is taken against.
  element('p', { class: 'chart-title' }, N_('SWR against 50 ohm')),
  swrPlace,
);
const rxPanel = element(
  'div',
  { class: 'panel' },
  // TRANSLATORS: title over the analyser's chart of resistance R and reactance X against frequency.
  element('p', { class: 'chart-title' }, N_('R and X in ohm')),
  rxPlace,
);
const measuredBody = element(
  'div',
  { id: 'analyserMeasured', hidden: true },
  fileShown,
  element(
    'div',
    { class: 'scroller' },
    element(
      'table',
      { id: 'analyserFigures', 'aria-labelledby': 'analyserTitle' },
      element(
        'thead',
        {},
        element(
          'tr',
          {},
          // TRANSLATORS: column head over the captions of the analyser sweep's figures.
          element('th', { scope: 'col' }, N_('Measured')),
          element('th', { scope: 'col' }, N_('Figure')),
        ),
      ),
      figuresBody,
    ),
  ),
  retune,
  element('p', {}, useMeasured),
  element(
    'div',
    { class: 'scroller' },
    element(
      'table',
      { id: 'analyserCompare', 'aria-labelledby': 'analyserTitle' },
      element(
        'thead',
        {},
        element(
          'tr',
          {},
          // TRANSLATORS: column head over the bandwidths compared with the measured one.
          element('th', { scope: 'col' }, N_('Bandwidth')),
          element('th', { scope: 'col' }, N_('Figure')),
        ),
      ),
      compareBody,
    ),
  ),
  element('div', { class: 'panels' }, swrPanel, rxPanel),
);
const analyser = element(
  'section',
  { id: 'analyser', 'aria-labelledby': 'analyserTitle' },
  // TRANSLATORS: heading of the section for a sweep saved by an antenna analyser.
  element('h2', { id: 'analyserTitle' }, N_('Analyser sweep')),
  element(
    'p',
    { class: 'hint' },
    // TRANSLATORS: under the heading "Analyser sweep"; .s1p and VNA as written. A sentence or two.
    N_('A one-port Touchstone file (.s1p) as an antenna analyser or a small VNA saves it. It is read in this page and sent nowhere; you can also drop it on the page.'),
  ),
  element(
    'div',
    { class: 'entry' },
    // TRANSLATORS: the label of the file chooser for the analyser's sweep; .s1p as written.
    element('label', { for: 'analyserFile' }, N_('Open analyser sweep (.s1p)')),
    sweepFile,
  ),
  refusal,
  measuredBody,
);

let analyserShown = null; // the figures on screen
let swrChart = null,
  rxChart = null;
let analyserSeries = null; // { mhz, r, x, swr }, null where a value is infinite

// A series of the model's, copied out of its memory: the script keeps none
// of its views, which a growing memory would leave empty.
function series(ptr, n) {
  const view = new Float64Array(M.HEAPU8.buffer, ptr, n);
  return Array.from(view, (v) => (Number.isFinite(v) ? v : null));
}

const rows = (body, list) =>
  body.replaceChildren(
    ...list.map((r) =>
      element('tr', {}, element('th', { scope: 'row' }, word(r.caption)), element('td', { class: r.formed ? 'value' : 'value reason' }, word(r.value))),
    ),
  );

// The 2:1 band shaded and the design frequency marked, as on the builder's sweep.
function bandAndFrequency(u) {
  const { ctx, bbox } = u;
  ctx.save();
  const band = analyserShown?.band;
  if (band && band.low !== null && band.high !== null) {
    const x0 = u.valToPos(band.low, 'x', true),
      x1 = u.valToPos(band.high, 'x', true);
    ctx.fillStyle = colour('--sweep-band');
    ctx.fillRect(x0, bbox.top, Math.max(x1 - x0, devicePixelRatio), bbox.height);
  }
  const f = M._dv_sheet_frequency();
  if (f >= u.scales.x.min && f <= u.scales.x.max) {
    const x = Math.round(u.valToPos(f, 'x', true));
    ctx.strokeStyle = colour('--sweep-mark');
    ctx.lineWidth = 2 * devicePixelRatio;
    ctx.setLineDash([4 * devicePixelRatio, 3 * devicePixelRatio]);
    ctx.beginPath();
    ctx.moveTo(x, bbox.top);
    ctx.lineTo(x, bbox.top + bbox.height);
    ctx.stroke();
  }
  ctx.restore();
}

// A readout's figure with the language's decimal mark.
const readout = (decimals) => (u, v) => (v === null || v === undefined ? '–' : shownNumber(v.toFixed(decimals)));

function analyserPlot(place, panel, ys, yRange) {
  const font = `${Math.round(fontPx() * 0.8)}px ${getComputedStyle(analyser).fontFamily}`;
  const axis = {
    stroke: () => colour('--sweep-axis'),
    grid: { stroke: () => colour('--sweep-grid'), width: 1 },
    ticks: { stroke: () => colour('--sweep-grid'), width: 1 },
    font,
    labelFont: font,
    values: (u, splits) => splits.map((v) => shownNumber(String(+v.toPrecision(6)))),
  };
  const size = chartSize(panel);
  return new uPlot(
    {
      ...size,
      height: Math.round(fontPx() * 14),
      scales: { x: { time: false }, y: yRange ? { range: yRange } : {} },
      axes: [
        { ...axis, label: 'MHz', labelSize: fontPx() * 1.2, space: fontPx() * 4 },
        { ...axis, size: fontPx() * 4 },
      ],
      series: [{ label: 'MHz', value: readout(3) }, ...ys],
      legend: { live: true },
      cursor: { sync: { key: 'dorvaneAnalyser' }, drag: { x: false, y: false }, points: { show: false } },
      hooks: { drawClear: [bandAndFrequency] },
    },
    [[], ...ys.map(() => [])],
    place,
  );
}

function drawAnalyser() {
  if (!analyserSeries) return;
  const { mhz, r, x, swr } = analyserSeries;
  if (!swrChart) {
    const line = (label, name, decimals) => ({ label, stroke: () => colour(name), width: 2, points: { show: false }, value: readout(decimals) });
    swrChart = analyserPlot(swrPlace, swrPanel, [line('SWR', '--sweep-line', 2)], (u, min, max) => [1, Math.min(Math.max(max, 2.5), swrAxisTop)]);
    rxChart = analyserPlot(rxPlace, rxPanel, [line('R', '--sweep-line', 2), line('X', '--analyser-x', 2)], null);
    new ResizeObserver(() => swrChart.setSize({ ...chartSize(swrPanel), height: swrChart.height })).observe(swrPanel);
    new ResizeObserver(() => rxChart.setSize({ ...chartSize(rxPanel), height: rxChart.height })).observe(rxPanel);
  }
  swrChart.setData([mhz, swr]);
  rxChart.setData([mhz, r, x]);
}

// The figures against the sheet as it stands: the retune and the
// bandwidths beside follow every edit.
function showAnalyser() {
  const shown = parsed(M.ccall('dv_analyser_figures', 'number', ['string'], [gap.value]));
  analyserShown = shown;
  measuredBody.hidden = !shown;
  if (!shown) return;
  fileShown.textContent = word({
    // TRANSLATORS: over the analyser's figures: the file's name and how many points it holds.
    id: N_('%1$s: %2$s points, against a 50 ohm line.'),
    args: [{ text: shown.file }, { number: String(shown.points) }],
  });
  rows(figuresBody, shown.figures);
  rows(compareBody, shown.compare);
  retune.textContent = word(shown.retune);
  useMeasured.disabled = shown.fieldText === null || shown.fieldText === sheet.fieldText(measuredField);
  swrChart?.redraw(false, false);
  rxChart?.redraw(false, false);
}

async function openSweep(file) {
  M._dv_analyser_begin();
  const reader = file.stream().getReader();
  for (let piece = await reader.read(); !piece.done; piece = await reader.read()) {
    let taken = true;
    for (let at = 0; at < piece.value.length && taken; at += analyserPiece) {
      const bytes = piece.value.subarray(at, at + analyserPiece);
      // the room first: making it may grow the memory the bytes go into
      const room = M._dv_analyser_room(bytes.length);
      M.HEAPU8.set(bytes, room);
      taken = M._dv_analyser_feed(bytes.length);
    }
    if (!taken) {
      reader.cancel();
      break;
    }
  }
  const finished = parsed(M.ccall('dv_analyser_finish', 'number', ['string'], [file.name]));
  refusal.textContent = finished.refusal ? word(finished.refusal) : '';
  if (!finished.refusal) {
    const n = M._dv_analyser_points();
    analyserSeries = {
      mhz: series(M._dv_analyser_mhz(), n),
      r: series(M._dv_analyser_r(), n),
      x: series(M._dv_analyser_x(), n),
      swr: series(M._dv_analyser_swr(), n),
    };
    showAnalyser();
    drawAnalyser();
  }
  analyser.dataset.opened = (+analyser.dataset.opened || 0) + 1; // for whoever waits on a file
}

sweepFile.addEventListener('change', () => {
  const file = sweepFile.files[0];
  // emptied, so that the same file saved again after a new sweep is read
  // again when chosen: a choice that changes nothing fires no change
  sweepFile.value = '';
  if (file) openSweep(file);
});
// A file dropped anywhere on the page opens as if chosen.
const carriesFile = (e) => [...(e.dataTransfer?.types ?? [])].includes('Files');
document.addEventListener('dragover', (e) => {
  if (!carriesFile(e)) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = 'copy';
});
document.addEventListener('drop', (e) => {
  if (!carriesFile(e)) return;
  e.preventDefault();
  const file = e.dataTransfer.files[0];
  if (file) openSweep(file);
});
useMeasured.addEventListener('click', () => {
  if (analyserShown?.fieldText) sheet.setFieldText(measuredField, analyserShown.fieldText);
});
