// The builder's section under the sheet: rough figures at the transmitter's
// power, the design at every band's centre, a sweep across the bands and the
// scale drawing. The model computes and words all of it from the sheet the
// page shows; this script lays it out and draws the chart. It starts once the
// sheet has been painted, and after an edit it updates once typing pauses,
// so a keystroke's own labels are never held up by it.
'use strict';

(() => {
  const sweepPoints = 200;
  // Points computed per task, about 0.15 ms of the model's work on a laptop:
  // a key pressed meanwhile waits no longer than that.
  const sweepChunk = 5;
  // The curves a builder looks at first; each panel can show any result.
  const chartResults = ['nlblCoilL', 'nTurns', 'nCoilLength', 'nEstBW'];
  const powerLinkName = 'power';

  // Runs fn in a task of its own, without the clamping nested timers get.
  const tasks = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => tasks.shift()();
  const inTask = (fn) => { tasks.push(fn); channel.port2.postMessage(0); };
  const afterNextFrame = (fn) => requestAnimationFrame(() => inTask(fn));

  function element(tag, attributes = {}, ...children) {
    const e = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes))
      if (value !== null && value !== undefined && value !== false) e.setAttribute(name, value === true ? '' : value);
    e.append(...children);
    return e;
  }

  function start(sheet) {
    const M = sheet.module;
    const str = (ptr) => M.UTF8ToString(ptr);
    const parsed = (ptr) => JSON.parse(str(ptr));
    const section = document.getElementById('builder');
    const freqField = sheet.fieldIndex('nioFreq');
    const labelOf = (id) => document.getElementById(id);
    const labelIndex = (id) => +labelOf(id).dataset.index;
    // The sheet's results the rough figures are formed from.
    const stressInputs = ['nRR', 'nRFRes', 'nlblCoilL', 'nlblXc'].map(labelIndex);

    // ---- rough figures at the transmitter's power -------------------------
    const power = element('input', {
      id: 'power', type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false',
      'aria-describedby': 'powerError', enterkeyhint: 'done',
    });
    const powerError = element('p', { id: 'powerError', class: 'error', role: 'status' });
    const staleNote = element('p', { id: 'roughStale', class: 'stale-note', hidden: true });
    const earlierNote = 'Not current: the radiation resistance is from an earlier design; re-enter the measured band width.';
    const notWrittenNote = 'Not current: results of the sheet they are formed from do not follow the fields.';
    const figures = element('div', { class: 'figures' });
    const rough = element('fieldset', { id: 'roughFigures' },
      element('legend', {}, str(M._dv_power_caption())),
      element('div', { class: 'entry' },
        element('label', { for: 'power' }, 'Transmitter power'), power, element('span', { class: 'unit' }, 'W')),
      figures, powerError, staleNote);
    const figureOutputs = new Map();

    function figureOutput(f) {
      let out = figureOutputs.get(f.key);
      if (out) return out;
      const id = `stress_${f.key}`;
      out = element('output', { id, class: 'value', 'aria-labelledby': `${id}_cap ${id}_unit`, 'aria-describedby': 'roughStale' });
      figures.append(element('div', { class: 'entry' },
        element('span', { class: 'cap', id: `${id}_cap` }, f.caption), out,
        element('span', { class: 'unit', id: `${id}_unit` }, f.unit)));
      figureOutputs.set(f.key, out);
      return out;
    }

    // The figures follow the power and the sheet's radiation resistance,
    // and are marked whenever that is not current.
    function showStress() {
      const result = parsed(M.ccall('dv_stress', 'number', ['string'], [power.value]));
      if (result.error) power.setAttribute('aria-invalid', 'true');
      else power.removeAttribute('aria-invalid');
      powerError.textContent = result.error ?? '';
      const marks = stressInputs.map(sheet.stateOf).filter(Boolean);
      const stale = marks.length > 0;
      rough.classList.toggle('stale', stale);
      staleNote.hidden = !stale;
      staleNote.textContent = !stale ? '' : marks.every((m) => m === 'earlier') ? earlierNote : notWrittenNote;
      if (result.error) for (const out of figureOutputs.values()) out.textContent = '';
      for (const f of result.figures ?? []) {
        const out = figureOutput(f);
        out.textContent = f.text;
        out.classList.toggle('fault', f.fault);
      }
    }
    // A link without a power leaves the default.
    power.value = sheet.link.get(powerLinkName) || str(M._dv_power_default_text());
    power.addEventListener('input', () => {
      sheet.link.set(powerLinkName, power.value);
      showStress();
    });

    // ---- the band table -----------------------------------------------------
    const bandBody = element('tbody');
    const bandTable = element('table', { id: 'bandTable' });
    const bands = element('section', { id: 'bands', 'aria-labelledby': 'bandsTitle' },
      element('h2', { id: 'bandsTitle' }, 'Bands'),
      element('p', { class: 'hint', id: 'bandsHint' },
        'The design at the centre of each band, every other field as it stands. ' +
        'Choose a band to set the frequency.'),
      element('div', { class: 'scroller' }, bandTable));
    bandTable.setAttribute('aria-describedby', 'bandsHint');
    let bandRows = [];

    function buildBandHead(columns) {
      const parts = element('tr'), captions = element('tr');
      parts.append(element('th', { scope: 'col', rowspan: 2 }, 'Band'),
        element('th', { scope: 'col', rowspan: 2 }, 'Frequency', element('span', { class: 'unit' }, 'MHz')));
      for (let c = 0; c < columns.length;) {
        let span = 1;
        while (c + span < columns.length && columns[c + span].part === columns[c].part) ++span;
        parts.append(element('th', { scope: 'colgroup', colspan: span, class: 'part' }, columns[c].part));
        c += span;
      }
      for (const column of columns)
        captions.append(element('th', { scope: 'col' }, column.caption,
          column.unit ? element('span', { class: 'unit' }, column.unit) : ''));
      bandTable.append(element('thead', {}, parts, captions), bandBody);
    }

    function bandRowElements(row, k, columns) {
      const tr = element('tr', { 'data-band': k },
        element('th', { scope: 'row' },
          element('button', { type: 'button', 'aria-describedby': `band${k}_edges` }, row.band),
          element('span', { class: 'edges', id: `band${k}_edges` }, row.edges)),
        element('td', {}, row.nioFreq));
      if (row.fault) tr.append(element('td', { class: 'fault', colspan: columns }, row.note));
      else tr.append(...row.cells.map((text) => element('td', {}, text)));
      if (row.fault || !row.note) return [tr];
      return [tr, element('tr', { class: 'note' }, element('td', { colspan: columns + 2 }, row.note))];
    }

    // Rows that keep their shape keep their elements: only changed texts are
    // written, which lays out less and leaves a focused button where it is.
    const shapeOf = (rows) => rows.map((r) => `${r.fault} ${r.note !== ''}`).join();
    function showBands(table) {
      if (!bandTable.tHead) buildBandHead(table.columns);
      if (bandRows.length && shapeOf(bandRows) === shapeOf(table.rows)) {
        table.rows.forEach((row, k) => {
          const tr = bandBody.querySelector(`tr[data-band="${k}"]`);
          const texts = [row.nioFreq, ...(row.fault ? [row.note] : row.cells)];
          tr.querySelectorAll('td').forEach((td, c) => { if (td.textContent !== texts[c]) td.textContent = texts[c]; });
          const note = !row.fault && row.note ? tr.nextElementSibling.firstElementChild : null;
          if (note && note.textContent !== row.note) note.textContent = row.note;
        });
      } else {
        bandBody.replaceChildren(...table.rows.flatMap((row, k) => bandRowElements(row, k, table.columns.length)));
      }
      bandRows = table.rows;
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
      sheet.setFieldText(freqField, bandRows[+tr.dataset.band].nioFreq);
      if (!tr.contains(document.activeElement)) tr.querySelector('button').focus({ preventScroll: true });
    });

    // ---- the sweep ------------------------------------------------------------
    const sweepFrom = M._dv_sweep_default_from(), sweepTo = M._dv_sweep_default_to();
    const panels = element('div', { class: 'panels' });
    const sweep = element('section', { id: 'sweep', 'aria-labelledby': 'sweepTitle' },
      element('h2', { id: 'sweepTitle' }, 'Sweep'),
      element('p', { class: 'hint' },
        'Each point is the design at that frequency; the bands are shaded, the line marks the frequency typed. ' +
        'Point at a curve to read it; the band table above has the same figures.'),
      panels);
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
        const x0 = u.valToPos(b.low, 'x', true), x1 = u.valToPos(b.high, 'x', true);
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
      return { width: Math.max(Math.floor(panel.getBoundingClientRect().width), 160), height: Math.round(fontPx() * 11) };
    }

    // Band names under the axis at the bands' centres, as many as fit.
    function bandTicks(u, splits) {
      const gap = fontPx() * 0.6;
      let free = -Infinity;
      return splits.map((v, k) => {
        const name = bandSpans[k]?.name ?? '';
        const half = (name.length * fontPx() * 0.45) / 2;
        const x = u.valToPos(v, 'x');
        if (x - half < free) return '';
        free = x + half + gap;
        return name;
      });
    }

    function makeChart(panel, k) {
      const chosen = labelIndex(chartResults[k]);
      const select = element('select', { id: `sweepResult${k}` },
        ...[...document.querySelectorAll('#sheet output[data-index]')].map((o) =>
          element('option', { value: o.dataset.index, selected: +o.dataset.index === chosen }, o.getAttribute('aria-label'))));
      const place = element('div', { class: 'chart', 'aria-hidden': 'true' });
      panel.append(element('label', { for: select.id }, `Curve ${k + 1}`), select, place);
      const chart = { panel, place, select, label: chosen, texts: [], logY: null, u: null };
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
      const axis = {
        stroke: () => colour('--sweep-axis'),
        grid: { stroke: () => colour('--sweep-grid'), width: 1 },
        ticks: { stroke: () => colour('--sweep-grid'), width: 1 },
        font, labelFont: font,
      };
      chart.u = new uPlot({
        ...chartSize(chart.panel),
        scales: {
          x: { time: false, distr: 3, log: 10, range: [sweepFrom, sweepTo] },
          y: logY ? { distr: 3, log: 10 } : {},
        },
        axes: [
          { ...axis, label: (window.dorvaneLanguage?.t ?? String)('band, on a log frequency scale'), labelSize: fontPx() * 1.2,
            // every band's tick kept, not only the log scale's round ones
            splits: () => bandSpans.map((b) => b.centre), filter: (u, splits) => splits, values: bandTicks },
          { ...axis, size: fontPx() * 4 },
        ],
        series: [
          { label: 'MHz', value: (u, v, s, i) => (i == null ? '–' : sweepShown.texts[i] ?? '') },
          {
            label: chart.select.selectedOptions[0].textContent,
            stroke: () => colour('--sweep-line'),
            width: 2,
            points: { show: false },
            value: (u, v, s, i) => (i == null ? '–' : chart.texts[i] ?? ''),
          },
        ],
        legend: { live: true },
        cursor: { sync: { key: 'dorvaneSweep' }, drag: { x: false, y: false }, points: { show: false } },
        hooks: { drawClear: [shadeBands], draw: [markFrequency] },
      }, [[], []], chart.place);
    }

    function fillChart(chart) {
      const n = sweepShown.xs.length;
      const ys = new Array(n);
      chart.texts = new Array(n);
      let positive = n > 0;
      for (let i = 0; i < n; ++i) {
        const v = M._dv_sweep_value(i, chart.label);
        ys[i] = Number.isNaN(v) ? null : v;
        if (ys[i] !== null && !(v > 0)) positive = false;
        chart.texts[i] = str(M._dv_sweep_text(i, chart.label));
      }
      if (chart.logY !== positive || chart.u.series[1].label !== chart.select.selectedOptions[0].textContent)
        createPlot(chart, positive);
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
    let sweepRun = 0, sweepsShown = 0, sweepDone = true;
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
        if (!M._dv_sweep_compute(sweepChunk)) { inTask(step); return; }
        requestAnimationFrame(() => { if (run === sweepRun) sweepComplete(); });
      };
      step();
    }
    const stopSweep = () => { ++sweepRun; };

    // ---- the scale drawing ----------------------------------------------------
    const drawingPlace = element('div', { class: 'svg' });
    const drawing = element('figure', { id: 'drawing', 'aria-labelledby': 'drawingTitle' },
      element('figcaption', {}, element('h2', { id: 'drawingTitle' }, 'Scale drawing')), drawingPlace);
    let drawingText = '';
    function showDrawing() {
      const text = str(M._dv_scale_drawing());
      if (text === drawingText) return;
      drawingText = text;
      const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      if (svg.namespaceURI !== 'http://www.w3.org/2000/svg') return;
      drawingPlace.replaceChildren(document.importNode(svg, true));
    }

    // ---- updates --------------------------------------------------------------
    // The table and the sweep follow every field but the frequency, which
    // only moves the highlight and the mark.
    const designKey = () => Array.from({ length: sheet.fieldCount }, (_, i) => (i === freqField ? '' : sheet.fieldText(i))).join('\n');
    let shownKey = null;
    function update() {
      // a link opened since carries its own power
      const linked = sheet.link.get(powerLinkName);
      if (linked && linked !== power.value) power.value = linked;
      showStress();
      const key = designKey();
      if (key !== shownKey) {
        shownKey = key;
        const table = parsed(M._dv_band_table());
        bandSpans = table.rows.map((r) => ({ name: r.band, low: r.low, high: r.high, centre: r.centre }));
        showBands(table);
        runSweep();
      } else if (!sweepDone) {
        runSweep(); // stopped by an edit of the frequency or the power alone
      } else {
        for (const chart of charts) chart.u.redraw(false, false);
      }
      markCurrentBand();
      showDrawing();
    }

    // The section waits while typing goes on: its update takes longer than a
    // key's own work, and a key pressed while it runs waits for it. A key
    // only re-dates the one timer.
    const typingPause = 150; // ms
    let lastEdit = 0, timer = 0;
    function updateNow() {
      timer = 0;
      section.setAttribute('aria-busy', 'false');
      update();
    }
    function updateSoon() {
      // What is left of a sweep in flight is for the design before the edit:
      // none of it may run between the edit and the frame that shows it.
      stopSweep();
      lastEdit = performance.now();
      if (timer) return;
      section.setAttribute('aria-busy', 'true');
      const check = () => {
        const idle = performance.now() - lastEdit;
        if (idle < typingPause) {
          timer = setTimeout(check, typingPause - idle);
          return;
        }
        updateNow();
      };
      timer = setTimeout(check, typingPause);
    }

    // Paper gets the section for the fields as they stand: an update still
    // waiting on the pause, and the whole sweep, are made before printing.
    window.addEventListener('beforeprint', () => {
      if (timer) {
        clearTimeout(timer);
        updateNow();
      }
      if (!sweepDone) {
        stopSweep();
        if (M._dv_sweep_begin(sweepFrom, sweepTo, sweepPoints)) {
          while (!M._dv_sweep_compute(sweepPoints));
          sweepComplete();
        }
      }
    });

    section.append(rough, bands, sweep, drawing);
    section.hidden = false;
    for (let k = 0; k < chartResults.length; ++k) {
      const panel = element('div', { class: 'panel' });
      panels.append(panel);
      const chart = makeChart(panel, k);
      createPlot(chart, false);
      charts.push(chart);
    }
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => charts.forEach((c) => c.u.redraw(false, true)));
    update();
    // Inside the edit's own task only the update is booked.
    sheet.onWritten(updateSoon);
  }

  const begin = () => afterNextFrame(() => start(window.dorvanePage));
  if (window.dorvanePage) begin();
  else document.addEventListener('dorvane:ready', begin, { once: true });
})();
