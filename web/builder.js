// The builder's section under the sheet: rough figures at the transmitter's
// power, the design at every band's centre, a sweep across the bands and the
// scale drawing. The model computes and words all of it from the sheet the
// page shows; this script lays it out and draws the chart. It starts once the
// sheet has been painted, and after an edit it updates once typing pauses,
// so a keystroke's own labels are never held up by it.
'use strict';

(() => {
  // The section's messages, said in the reader's language (language.js).
  const word = window.dorvaneLanguage.word;
  const shownNumber = window.dorvaneLanguage.number;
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
  const inTask = (fn) => {
    tasks.push(fn);
    channel.port2.postMessage(0);
  };
  const afterNextFrame = (fn) => requestAnimationFrame(() => inTask(fn));

  function element(tag, attributes = {}, ...children) {
    const e = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes))
      if (value !== null && value !== undefined && value !== false) e.setAttribute(name, value === true ? '' : value);
    e.append(...children);
    return e;
  }

  // The NEC-2 engine runs in a worker made from the page's own data, so
  // that a run, which takes longer than a key's work, never holds up a key.
  // run(deck) resolves to nec2c's { status, output, errors }; runNow(deck)
  // gives the same at once, in the page, for printing (the engine's script
  // is listed by its hash, like the section's own).
  function startEngine() {
    const pending = new Map();
    let nextId = 0,
      script = '',
      wasm = null,
      runInPage = null;
    const worker = Promise.all([dorvaneInflated('engine-script'), dorvaneInflated('nec2c-wasm')]).then(([text, bytes]) => {
      script = new TextDecoder().decode(text);
      wasm = bytes;
      const url = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
      const w = new Worker(url);
      w.onmessage = ({ data }) => {
        URL.revokeObjectURL(url);
        pending.get(data.id)?.(data);
        pending.delete(data.id);
      };
      w.postMessage({ engine: wasm });
      return w;
    });
    return {
      ready: worker.then(() => true),
      run: (deck) =>
        worker.then(
          (w) =>
            new Promise((resolve) => {
              const id = ++nextId;
              pending.set(id, resolve);
              w.postMessage({ id, deck });
            }),
        ),
      // null until the engine's data is unpacked
      runNow(deck) {
        if (!runInPage) {
          if (!wasm) return null;
          const element = document.createElement('script');
          element.text = script;
          document.body.append(element);
          runInPage = dorvaneNecRunner(DorvaneNec2c, new WebAssembly.Module(wasm));
        }
        return runInPage(deck);
      },
    };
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
    const stressInputs = parsed(M._dv_stress_results());

    // ---- rough figures at the transmitter's power -------------------------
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
    const rerun = element('button', { type: 'button', id: 'updateFromBandWidth' }, N_('Update from the measured band width'));
    rerun.addEventListener('click', () => sheet.rerunBandWidth());
    const staleTexts = {
      earlier: element(
        'span',
        {},
        N_('Not current: the radiation resistance is from an earlier design; re-enter the measured band width.'),
        ' ',
        rerun,
      ),
      notWritten: element('span', {}, N_('Not current: results of the sheet they are formed from do not follow the fields.')),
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
        element('label', { for: 'power' }, N_('Transmitter power')),
        power,
        element('span', { class: 'unit' }, 'W'),
      ),
      figures,
      powerError,
      staleNote,
    );
    const figureOutputs = new Map();

    function figureOutput(f) {
      let out = figureOutputs.get(f.key);
      if (out) return out;
      const id = `stress_${f.key}`;
      out = element('output', { id, class: 'value', 'aria-labelledby': `${id}_cap ${id}_unit` });
      figures.append(
        element(
          'div',
          { class: 'entry' },
          element('span', { class: 'cap', id: `${id}_cap` }, f.caption),
          out,
          element('span', { class: 'unit', id: `${id}_unit` }, f.unit),
        ),
      );
      figureOutputs.set(f.key, out);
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
      // formed from the sheet's results, so from whatever input those are
      const unphysical = stressInputs.some((i) => nonPhysical.has(i));
      for (const f of result.figures ?? []) {
        const out = figureOutput(f);
        out.textContent = f.text;
        out.classList.toggle('fault', f.fault);
        if (unphysical) out.setAttribute('data-nonphysical', '');
        else out.removeAttribute('data-nonphysical');
        const notes = [stale && staleNote.id, unphysical && nonPhysicalNote.id].filter(Boolean).join(' ');
        if (notes) out.setAttribute('aria-describedby', notes);
        else out.removeAttribute('aria-describedby');
      }
    }
    // A design without a power (a link without one, the defaults) has the default.
    const linkedPower = () => sheet.link.get(powerLinkName) || str(M._dv_power_default_text());
    power.value = linkedPower();
    power.addEventListener('input', () => {
      sheet.link.set(powerLinkName, power.value);
      showStress();
    });

    // ---- results formed from an input that is no physical size ---------------
    // Marked like results that are not current, with a line naming the input.
    const nonPhysicalNote = element('p', { id: 'nonPhysicalNote', hidden: true });
    document.getElementById('marksNote').after(nonPhysicalNote);
    const sheetOutputs = [...document.querySelectorAll('#sheet output[data-index]')];
    let nonPhysical = new Set();
    function markNonPhysical(out, marked) {
      if (marked === out.hasAttribute('data-nonphysical')) return;
      if (marked) {
        out.setAttribute('data-nonphysical', '');
        out.setAttribute('aria-describedby', nonPhysicalNote.id);
      } else {
        out.removeAttribute('data-nonphysical');
        out.removeAttribute('aria-describedby');
      }
    }
    function showNonPhysical() {
      const result = parsed(M._dv_non_physical());
      nonPhysical = new Set(result.labels);
      for (const out of sheetOutputs) markNonPhysical(out, nonPhysical.has(+out.dataset.index));
      const note = result.note ? word(result.note) : '';
      if (nonPhysicalNote.textContent !== note) nonPhysicalNote.textContent = note;
      nonPhysicalNote.hidden = !result.note;
    }

    // ---- the band table -----------------------------------------------------
    const bandBody = element('tbody');
    const bandTable = element('table', { id: 'bandTable' });
    const bands = element(
      'section',
      { id: 'bands', 'aria-labelledby': 'bandsTitle' },
      element('h2', { id: 'bandsTitle' }, N_('Bands')),
      element(
        'p',
        { class: 'hint', id: 'bandsHint' },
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
          tr.querySelectorAll('td').forEach((td, c) => {
            if (td.textContent !== texts[c]) td.textContent = texts[c];
          });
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
      // A line the choice adds or removes above the table (one naming an
      // input that is no size, say) would move the rows: the page scrolls by
      // as much, so the row stays under the pointer.
      const top = tr.getBoundingClientRect().top;
      sheet.setFieldText(freqField, bandRows[+tr.dataset.band].nioFreq);
      const moved = tr.getBoundingClientRect().top - top;
      if (moved) window.scrollBy(0, moved);
      if (!tr.contains(document.activeElement)) tr.querySelector('button').focus({ preventScroll: true });
    });

    // ---- the sweep ------------------------------------------------------------
    const sweepFrom = M._dv_sweep_default_from(),
      sweepTo = M._dv_sweep_default_to();
    const panels = element('div', { class: 'panels' });
    const sweep = element(
      'section',
      { id: 'sweep', 'aria-labelledby': 'sweepTitle' },
      element('h2', { id: 'sweepTitle' }, N_('Sweep')),
      element(
        'p',
        { class: 'hint' },
        N_(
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

    // An axis's figures as they are drawn, kept on the chart for whoever
    // reads it (the canvas holds them only as pixels).
    const figure = (v) => (v === null || v === undefined ? null : String(+v.toPrecision(6)));
    const axisFigures = (chart, name) => (u, splits) => {
      const texts = splits.map(figure);
      chart.place.dataset[name] = texts.filter((t) => t !== null).join(' ');
      return texts;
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
        chart.texts[i] = str(M._dv_sweep_text(i, chart.label));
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

    // ---- the scale drawing ----------------------------------------------------
    // Its box scrolls on a narrow screen: in the tab order, so keys scroll it too.
    const drawingPlace = element('div', { class: 'svg', tabindex: 0, role: 'group', 'aria-labelledby': 'drawingTitle' });
    const drawing = element(
      'figure',
      { id: 'drawing', 'aria-labelledby': 'drawingTitle' },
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
      drawingPlace.replaceChildren(document.importNode(svg, true));
    }

    // ---- the second opinion -------------------------------------------------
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
      gap.placeholder = begun.gap.text;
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
      necStatus.textContent = nec.reason
        ? word({ id: N_('No NEC\u20112 figures: %s.'), args: [nec.reason] })
        : nec.done
          ? word({ id: N_('From %s runs of nec2c.'), args: [{ number: String(nec.runs) }] })
          : word({ id: N_('nec2c is running\u2026') });
      necTable.hidden = Boolean(nec.reason) && !nec.figures.some((f) => f.formed);
      necBody.replaceChildren(
        ...nec.figures.map((f) =>
          element(
            'tr',
            { 'data-key': f.key },
            element('th', { scope: 'row' }, word({ id: f.caption })),
            element(
              'td',
              { class: f.formed ? 'value' : 'value reason' },
              !nec.done && !nec.reason ? '\u2026' : !f.formed ? word(f.text) : [shownNumber(f.text), f.unit].filter(Boolean).join(' '),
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

    // ---- updates --------------------------------------------------------------
    // The table and the sweep follow every field but the frequency, which
    // only moves the highlight and the mark.
    const designKey = () => Array.from({ length: sheet.fieldCount }, (_, i) => (i === freqField ? '' : sheet.fieldText(i))).join('\n');
    let shownKey = null;
    function update() {
      // a design opened, reset or undone since carries its own power; one
      // being typed is the field's own
      if (document.activeElement !== power && linkedPower() !== power.value) power.value = linkedPower();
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
      const linkedGap = sheet.link.get(gapLinkName) ?? '';
      if (linkedGap !== gap.value && document.activeElement !== gap) gap.value = linkedGap;
      runOpinion();
    }

    // The section waits while typing goes on: its update takes longer than a
    // key's own work, and a key pressed while it runs waits for it. A key
    // only re-dates the one timer.
    const typingPause = 150; // ms
    let lastEdit = 0,
      timer = 0;
    function updateNow() {
      timer = 0;
      section.setAttribute('aria-busy', 'false');
      update();
    }
    function updateSoon() {
      // What is left of a sweep in flight is for the design before the edit:
      // none of it may run between the edit and the frame that shows it.
      stopSweep();
      opinionCurrent(false);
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
      finishOpinionNow();
    });

    section.append(rough, bands, sweep, drawing, opinion);
    section.hidden = false;
    for (let k = 0; k < chartResults.length; ++k) {
      const panel = element('div', { class: 'panel' });
      panels.append(panel);
      const chart = makeChart(panel, k);
      createPlot(chart, false);
      charts.push(chart);
    }
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => charts.forEach((c) => c.u.redraw(false, true)));
    showNonPhysical();
    update();
    // Inside the edit's own task only the marks and the update's booking:
    // the marks take a call, the update waits for typing to pause.
    sheet.onWritten(() => {
      showNonPhysical();
      updateSoon();
    });
  }

  const begin = () => afterNextFrame(() => start(window.dorvanePage));
  if (window.dorvanePage) begin();
  else document.addEventListener('dorvane:ready', begin, { once: true });
})();
