// The builder's sweep across the bands: the model's points computed in short
// tasks and drawn as uPlot charts, the bands shaded and named. A part of
// start() in builder.js, joined in when the page is built.
/* global M, element, labelIndex, chartResults, sheetOutputs, str, sweepPoints, sweepChunk, inTask, word, shownNumber */
/* exported sweepFrom, sweepTo, panels, sweep, charts, bandSpans, makeChart, createPlot, sweepDone, sweepComplete, runSweep, stopSweep */
const sweepFrom = M._dv_sweep_default_from(),
  sweepTo = M._dv_sweep_default_to();
const panels = element('div', { class: 'panels' });
const sweep = element(
  'section',
  { id: 'sweep', 'aria-labelledby': 'sweepTitle' },
  // TRANSLATORS: the heading of the section that charts the design across a range of frequencies
  // (turns, inductance, bandwidth against MHz). One or two words; a heading, not a command.
  element('h2', { id: 'sweepTitle' }, N_('Sweep')),
  element(
    'p',
    { class: 'hint' },
    N_(
      // TRANSLATORS: the note over the sweep's charts: each point is the design worked out at that
      // frequency; the typed frequency is a line; pointing at a curve reads it. Two sentences.
      'Each point is the design at that frequency; the bands are shaded, the line marks the frequency typed. ' +
        'Point at a curve to read it; the band table above has the same figures.',
    ),
  ),
  panels,
);
const charts = [];
let sweepShown = { xs: [], texts: [] };
let bandSpans = [];

const style = () => getComputedStyle(sweep);
const colour = (name) => style().getPropertyValue(name).trim();
const fontPx = () => parseFloat(style().fontSize);

function shadeBands(u) {
  const { ctx, bbox } = u;
  ctx.save();
  ctx.fillStyle = colour('--sweep-band');
  for (const b of bandSpans) {
    const x0 = u.valToPos(b.low, 'x', true),
      x1 = u.valToPos(b.high, 'x', true);
    ctx.fillRect(x0, bbox.top, Math.max(x1 - x0, devicePixelRatio), bbox.height);
  }
  ctx.restore();
}

function markFrequency(u) {
  const f = M._dv_sheet_frequency();
  if (!(f >= u.scales.x.min && f <= u.scales.x.max)) return;
  const { ctx, bbox } = u;
  const x = Math.round(u.valToPos(f, 'x', true));
  ctx.save();
  ctx.strokeStyle = colour('--sweep-mark');
  ctx.lineWidth = 2 * devicePixelRatio;
  ctx.setLineDash([4 * devicePixelRatio, 3 * devicePixelRatio]);
  ctx.beginPath();
  ctx.moveTo(x, bbox.top);
  ctx.lineTo(x, bbox.top + bbox.height);
  ctx.stroke();
  ctx.restore();
}

function chartSize(panel) {
  // clientWidth rounds, sometimes up: the chart must not stick out by that half pixel
  return { width: Math.max(Math.floor(panel.getBoundingClientRect().width), 160), height: Math.round(fontPx() * 17) };
}

// Band names over the chart at the bands' centres, every one of them: a
// name that would touch the one before it goes a line lower.
function placeBandNames(chart) {
  const u = chart.u;
  const strip = chart.names;
  const gap = fontPx() * 0.4;
  const plotLeft = u.over.getBoundingClientRect().left - strip.getBoundingClientRect().left;
  if (strip.childElementCount !== bandSpans.length) strip.replaceChildren(...bandSpans.map((b) => element('span', {}, b.name)));
  const ends = []; // where each line is taken up to
  [...strip.children].forEach((span, k) => {
    const width = span.getBoundingClientRect().width;
    const left = plotLeft + u.valToPos(bandSpans[k].centre, 'x') - width / 2;
    let line = ends.findIndex((end) => end + gap <= left);
    if (line < 0) line = ends.push(-Infinity) - 1;
    ends[line] = left + width;
    span.textContent = bandSpans[k].name;
    span.style.left = `${left}px`;
    span.style.top = `${line * 1.25}em`;
  });
  strip.style.height = `${ends.length * 1.25}em`;
}

// A log axis's ticks: every 1 to 9 times a power of ten in its range,
// labelled by the densest of these leading digits whose labels keep
// `space` px apart.
const leadingDigits = [[1, 2, 3, 4, 5, 6, 7, 8, 9], [1, 2, 3, 5, 7], [1, 2, 5], [1, 3], [1]];
function logSplits(u, axisIdx, min, max) {
  const splits = [];
  // a scale with nothing on it yet, or no span, has no ticks
  if (!(min > 0 && max >= min && Number.isFinite(max))) return splits;
  for (let e = Math.floor(Math.log10(min)); 10 ** e <= max; ++e)
    for (let m = 1; m <= 9; ++m) {
      const v = +(m * 10 ** e).toPrecision(6);
      if (v >= min * (1 - 1e-9) && v <= max * (1 + 1e-9)) splits.push(v);
    }
  return splits;
}
const logFilter = (space) => (u, splits, axisIdx) => {
  const key = u.axes[axisIdx].scale;
  const lead = (v) => +v.toExponential()[0];
  for (const digits of leadingDigits) {
    const at = splits.filter((v) => digits.includes(lead(v))).map((v) => u.valToPos(v, key));
    if (at.every((p, i) => i === 0 || Math.abs(p - at[i - 1]) >= space))
      return splits.map((v) => (digits.includes(lead(v)) ? v : null));
  }
  return splits.map((v) => (lead(v) === 1 ? v : null));
};

// An axis's figures, drawn with the language's decimal mark, kept on the
// chart for whoever reads it (the canvas holds them only as pixels): as
// numbers with the point, and as drawn.
const figure = (v) => (v === null || v === undefined ? null : String(+v.toPrecision(6)));
const axisFigures = (chart, name) => (u, splits) => {
  const texts = splits.map(figure);
  const drawn = texts.map((t) => (t === null ? null : shownNumber(t)));
  chart.place.dataset[name] = texts.filter((t) => t !== null).join(' ');
  chart.place.dataset[`${name}Drawn`] = drawn.filter((t) => t !== null).join(' ');
  return drawn;
};

function makeChart(panel, k) {
  const chosen = labelIndex(chartResults[k]);
  const select = element(
    'select',
    { id: `sweepResult${k}` },
    ...sheetOutputs
      .filter((o) => M._dv_sweep_offers(+o.dataset.index))
      .map((o) => element('option', { value: o.dataset.index, selected: +o.dataset.index === chosen }, o.getAttribute('aria-label'))),
  );
  const place = element('div', { class: 'chart', 'aria-hidden': 'true' });
  const names = element('div', { class: 'band-names', 'aria-hidden': 'true' });
  panel.append(
    // TRANSLATORS: the caption of a chooser of what a chart of the sweep shows: %s is the curve's
    // number (1, 2). Short.
    element('label', { for: select.id }, word({ id: N_('Curve %s'), args: [{ number: String(k + 1) }] })),
    select,
    names,
    place,
  );
  const chart = { panel, place, names, select, label: chosen, texts: [], logY: null, u: null };
  select.addEventListener('change', () => {
    chart.label = +select.value;
    fillChart(chart);
  });
  new ResizeObserver(() => chart.u?.setSize(chartSize(panel))).observe(panel);
  return chart;
}

// Results that are all positive are drawn on a log scale: most of them
// go with a power of the frequency.
function createPlot(chart, logY) {
  chart.u?.destroy();
  chart.logY = logY;
  const font = `${Math.round(fontPx() * 0.8)}px ${style().fontFamily}`;
  // the least room between two labels: a figure's width across, a line up
  const xSpace = fontPx() * 2.2,
    ySpace = fontPx() * 1.2;
  const axis = {
    stroke: () => colour('--sweep-axis'),
    grid: { stroke: () => colour('--sweep-grid'), width: 1 },
    ticks: { stroke: () => colour('--sweep-grid'), width: 1 },
    font,
    labelFont: font,
  };
  chart.u = new uPlot(
    {
      ...chartSize(chart.panel),
      scales: {
        x: { time: false, distr: 3, log: 10, range: [sweepFrom, sweepTo] },
        // the curve's own span, not whole decades, so its figures spread over the height
        y: logY ? { distr: 3, log: 10, range: (u, min, max) => [min / 1.1, max * 1.1] } : {},
      },
      // The log scales' own ticks, 1 to 9 in each decade, labelled as
      // densely as their room allows.
      axes: [
        {
          ...axis,
          // TRANSLATORS: the caption of the sweep charts' frequency axis: in MHz, on a logarithmic
          // scale; the amateur bands are shaded and named over the chart. A phrase.
          label: word({ id: N_('MHz, on a log scale; the bands are shaded and named above') }),
          labelSize: fontPx() * 1.2,
          space: xSpace,
          splits: logSplits,
          filter: logFilter(xSpace),
          values: axisFigures(chart, 'xFigures'),
        },
        {
          ...axis,
          size: fontPx() * 4,
          space: ySpace,
          values: axisFigures(chart, 'yFigures'),
          ...(logY ? { splits: logSplits, filter: logFilter(ySpace) } : {}),
        },
      ],
      series: [
        { label: 'MHz', value: (u, v, s, i) => (i == null ? '–' : (sweepShown.texts[i] ?? '')) },
        {
          label: chart.select.selectedOptions[0].textContent,
          stroke: () => colour('--sweep-line'),
          width: 2,
          points: { show: false },
          value: (u, v, s, i) => (i == null ? '–' : (chart.texts[i] ?? '')),
        },
      ],
      legend: { live: true },
      cursor: { sync: { key: 'dorvaneSweep' }, drag: { x: false, y: false }, points: { show: false } },
      hooks: { drawClear: [shadeBands], draw: [markFrequency, () => placeBandNames(chart)] },
    },
    [[], []],
    chart.place,
  );
}

function fillChart(chart) {
  const n = sweepShown.xs.length;
  const ys = new Array(n);
  chart.texts = new Array(n);
  let positive = n > 0,
    drawn = false;
  for (let i = 0; i < n; ++i) {
    const v = M._dv_sweep_value(i, chart.label);
    ys[i] = Number.isNaN(v) ? null : v;
    if (ys[i] !== null && !(v > 0)) positive = false;
    if (ys[i] !== null) drawn = true;
    // a faulted point's readout is its fault, in the reader's language
    const said = ys[i] === null ? str(M._dv_sweep_said(i)) : '';
    chart.texts[i] = said ? word(JSON.parse(said)) : str(M._dv_sweep_text(i, chart.label));
  }
  // a curve with no point drawn (every point faulted) has no log scale to span
  positive = positive && drawn;
  if (chart.logY !== positive || chart.u.series[1].label !== chart.select.selectedOptions[0].textContent) createPlot(chart, positive);
  chart.u.setData([sweepShown.xs, ys]);
}

function showSweep() {
  const n = M._dv_sweep_size();
  sweepShown = {
    xs: Array.from({ length: n }, (_, i) => M._dv_sweep_frequency(i)),
    texts: Array.from({ length: n }, (_, i) => str(M._dv_sweep_frequency_text(i))),
  };
  for (const chart of charts) fillChart(chart);
  sweep.dataset.points = n;
  sweep.dataset.shown = ++sweepsShown; // which sweep is drawn, for whoever waits on one
}

// A sweep runs in short tasks; an edit meanwhile stops it at once (see
// updateSoon) and the update after the edit's frame starts it again.
let sweepRun = 0,
  sweepsShown = 0,
  sweepDone = true;
function sweepComplete() {
  sweepDone = true;
  showSweep();
  sweep.setAttribute('aria-busy', 'false');
}
function runSweep() {
  const run = ++sweepRun;
  sweepDone = false;
  if (!M._dv_sweep_begin(sweepFrom, sweepTo, sweepPoints)) return;
  sweep.setAttribute('aria-busy', 'true');
  const step = () => {
    if (run !== sweepRun) return;
    if (!M._dv_sweep_compute(sweepChunk)) {
      inTask(step);
      return;
    }
    requestAnimationFrame(() => {
      if (run === sweepRun) sweepComplete();
    });
  };
  step();
}
const stopSweep = () => {
  ++sweepRun;
};
