// The builder's section under the sheet: rough figures at the transmitter's
// power, the design at every band's centre, a sweep across the bands and the
// scale drawing, and the saved designs. The model computes and words all of
// it from the sheet the page shows; this script lays it out and draws the chart. It starts once the
// sheet has been painted, and after an edit it updates once typing pauses,
// so a keystroke's own labels are never held up by it.
// This file holds what the features share and the updates; each feature is a
// part beside it, joined into start() where it is named below when the page
// is built (web/build/parts.py), as one script.
/* global power, linkedPower, showStress, showBands, runSweep, sweepDone, charts, markCurrentBand,
   showDrawing, gapLinkName, gap, runOpinion, stopSweep, opinionCurrent, sweepFrom, sweepTo, sweepComplete,
   finishOpinionNow, rough, bands, sweep, drawing, opinion, designs, panels, makeChart, createPlot, showNonPhysical */
// eslint-disable-next-line no-unused-vars -- written by the updates, read by the sweep
/* global bandSpans: writable */
'use strict';

(() => {
  const sweepPoints = 200;
  // Points computed per task, about 0.15 ms of the model's work on a laptop:
  // a key pressed meanwhile waits no longer than that.
  // eslint-disable-next-line no-unused-vars -- used by the parts
  const sweepChunk = 5;
  // The curves a builder looks at first; each panel can show any result.
  const chartResults = ['nlblCoilL', 'nTurns', 'nCoilLength', 'nEstBW'];
  // eslint-disable-next-line no-unused-vars -- used by the parts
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

  const element = dorvaneElement;
  // The section's messages, said in the reader's language (language.js).
  // eslint-disable-next-line no-unused-vars -- used by the parts
  const word = window.dorvaneLanguage.word;
  // eslint-disable-next-line no-unused-vars -- used by the parts
  const shownNumber = window.dorvaneLanguage.number;

  // The NEC-2 engine runs in a worker made from the page's own data, so
  // that a run, which takes longer than a key's work, never holds up a key.
  // run(deck) resolves to nec2c's { status, output, errors }; runNow(deck)
  // gives the same at once, in the page, for printing (the engine's script
  // is listed by its hash, like the section's own).
  // eslint-disable-next-line no-unused-vars -- used by the parts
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
    // eslint-disable-next-line no-unused-vars -- used by the parts
    const labelIndex = (id) => +labelOf(id).dataset.index;
    // The sheet's results the rough figures are formed from.
    // eslint-disable-next-line no-unused-vars -- used by the parts
    const stressInputs = parsed(M._dv_stress_results());

    // The features, in the order the section shows them:
    // @PART rough-figures.js
    // @PART non-physical.js
    // @PART bands.js
    // @PART sweep.js
    // @PART drawing.js
    // @PART second-opinion.js
    // @PART designs.js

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
        bandSpans = table.bands.map((r) => ({ name: r.band, low: r.low_MHz, high: r.high_MHz, centre: r.centre_MHz }));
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
    const pause = dorvaneAfterPause(typingPause, () => {
      section.setAttribute('aria-busy', 'false');
      update();
    });
    function updateSoon() {
      // What is left of a sweep in flight is for the design before the edit:
      // none of it may run between the edit and the frame that shows it.
      stopSweep();
      opinionCurrent(false);
      if (pause.due()) section.setAttribute('aria-busy', 'true');
    }

    // Paper gets the section for the fields as they stand: an update still
    // waiting on the pause, and the whole sweep, are made before printing.
    window.addEventListener('beforeprint', () => {
      pause.now();
      if (!sweepDone) {
        stopSweep();
        if (M._dv_sweep_begin(sweepFrom, sweepTo, sweepPoints)) {
          while (!M._dv_sweep_compute(sweepPoints));
          sweepComplete();
        }
      }
      finishOpinionNow();
    });

    section.append(rough, bands, sweep, drawing, opinion, designs);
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
