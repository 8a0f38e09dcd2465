// The page mirrors the model: it hands every edit to the model's field rules
// and handlers and shows what the model wrote: texts, marks on results that
// do not follow the fields, the status line. It computes nothing itself; the
// sheet's markup and the constants it shares with the model were written
// from the model's layout when the page was built.
'use strict';

(async () => {
  const sheet = document.getElementById('sheet');
  // Started in the page's head (boot.js), before the sheet was parsed.
  let M;
  try {
    M = await window.dorvaneModel;
    // the reader's catalog, unpacked by now as a rule
    await window.dorvaneLanguage.ready;
  } catch (e) {
    await window.dorvaneLanguage.ready;
    // An empty sheet without a word would look like a page still loading.
    document.getElementById('status').textContent =
      e instanceof DorvaneStartError
        ? window.dorvaneLanguage.word(e.words)
        : window.dorvaneLanguage.word({
            // TRANSLATORS: shown instead of the sheet when the browser cannot run the calculator:
            // %s is the reason, often the browser's own English. One sentence.
            id: N_('This page cannot start its calculator in this browser (%s).'),
            args: [{ text: String(e?.message ?? e) }],
          });
    sheet.setAttribute('aria-busy', 'false');
    console.error(e);
    return;
  }
  const str = (ptr) => M.UTF8ToString(ptr);
  // Calls the model with its text arguments in memory allocated for them:
  // a link or a paste is outside input of any length, and the module's
  // stack, where ccall would put them, holds 256 kB.
  const encoder = new TextEncoder();
  function call(name, ...args) {
    const owned = [];
    try {
      const values = args.map((a) => {
        if (typeof a !== 'string') return a;
        // A UTF-16 unit is at most three bytes of UTF-8.
        const room = 3 * a.length + 1;
        const at = M._malloc(room);
        if (!at)
          throw new RangeError(
            // TRANSLATORS: why a text could not be handed to the calculator: %s is its length in
            // characters. Lower case, part of a longer message.
            L.word({ id: N_("a text of %s characters is more than the calculator's memory holds"), args: [{ number: String(a.length) }] }),
          );
        owned.push(at);
        const { written } = encoder.encodeInto(a, M.HEAPU8.subarray(at, at + room - 1));
        M.HEAPU8[at + written] = 0;
        return at;
      });
      return M[`_${name}`](...values);
    } finally {
      owned.forEach((at) => M._free(at));
    }
  }
  // Shown in the reader's language and decimal mark (language.js); the
  // model keeps English and the point.
  const L = window.dorvaneLanguage;
  const shared = JSON.parse(sheet.dataset.page);
  const Edit = shared.edits;
  const stateNames = shared.stateNames; // by the model's state codes, current first

  const fields = []; // by sheet index: { id, input, caption, exit }
  const labels = []; // by sheet index: { output, node, shown, limit, name, state }

  for (const input of document.querySelectorAll('input[data-index]')) {
    fields[+input.dataset.index] = {
      id: input.id,
      input,
      exit: 'exit' in input.dataset,
      caption: document.querySelector(`label[for="${input.id}"]`),
    };
  }
  for (const output of document.querySelectorAll('output[data-index]')) {
    // the default design's text, where the page was built with it
    const node = output.firstChild ?? output.appendChild(document.createTextNode(''));
    labels[+output.dataset.index] = {
      output,
      node,
      shown: node.data,
      name: output.getAttribute('aria-label'),
      state: stateNames.indexOf(''),
    };
  }
  const bandWidthField = call('dv_field_index', 'nioMeasBW');
  const inTabOrder = [...document.querySelectorAll('input[data-index]')].map((i) => +i.dataset.index);
  const fieldOf = (el) => fields.findIndex((f) => f.input === el);

  // A label shows its text unless it is wider than its box less the inset.
  // Labels are set without kerning, so a text's width is the sum of its
  // characters' advances; those are measured once per font, and the boxes
  // once per width class, never per keystroke. The boxes are read only in
  // the resize observer, after the browser's own layout: reading them at
  // start would force a layout of the whole page of its own. Its first
  // callback comes in the first frame, before that frame is painted, so no
  // frame shows a text the rule would have starred.
  const measure = document.createElement('canvas').getContext('2d');
  measure.fontKerning = 'none';
  let advances = new Map();
  function widthOf(text) {
    let width = 0;
    for (const c of text) {
      let advance = advances.get(c);
      if (advance === undefined) advances.set(c, (advance = measure.measureText(c).width));
      width += advance;
    }
    return width;
  }
  function showLabelText(i, text) {
    const label = labels[i];
    text = L.number(text);
    const shown = label.limit !== undefined && widthOf(text) > label.limit ? shared.overflowText : text;
    if (label.shown !== shown) label.node.data = label.shown = shown;
  }
  const showLabel = (i) => showLabelText(i, str(M._dv_label_text(i)));
  const showAllLabels = () => labels.forEach((_, i) => showLabel(i));
  function measureLabelBoxes() {
    // From the longhands: with kerning off the shorthand reads as empty.
    const style = getComputedStyle(labels[0].output);
    measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    advances = new Map();
    for (const label of labels) label.limit = label.output.clientWidth - shared.labelTextInset;
  }

  function showFieldText(i, text) {
    text = L.number(text);
    const input = fields[i].input;
    if (input.value !== text) input.value = text;
  }
  const fieldText = (i) => str(M._dv_field_text(i));
  const showField = (i) => showFieldText(i, fieldText(i));

  // The marks: a result that does not follow the fields, the field whose
  // edit was reported, the hint about the efficiency figures, the status line.
  const status = document.getElementById('status');
  const hint = document.getElementById('efficiencyHint');
  const marksNote = document.getElementById('marksNote');
  hint.textContent = shared.efficiencyHint;
  let struck = 0; // results marked not calculated or not current
  // Struck through: a pass stopped before the result, or a field not yet taken.
  const isStruck = (state) => stateNames[state] === 'not-written' || stateNames[state] === 'pending';
  function markLabel(i, state) {
    const label = labels[i];
    if (isStruck(state) !== isStruck(label.state)) struck += isStruck(state) ? 1 : -1;
    label.state = state;
    const name = stateNames[state];
    if (name) label.output.dataset.state = name;
    else delete label.output.dataset.state;
    label.output.setAttribute('aria-label', name ? `${label.name}, ${shared.states[state]}` : label.name);
    marksNote.hidden = !struck;
  }
  let invalid = -1;
  function markInvalid(i) {
    if (invalid >= 0) {
      const f = fields[invalid];
      f.input.removeAttribute('aria-invalid');
      if (f.input.dataset.help) f.input.setAttribute('aria-describedby', f.input.dataset.help);
      else f.input.removeAttribute('aria-describedby');
      f.input.classList.remove('invalid');
      f.caption?.classList.remove('invalid');
    }
    invalid = i;
    if (i >= 0) {
      const f = fields[i];
      f.input.setAttribute('aria-invalid', 'true');
      f.input.setAttribute('aria-describedby', `status advice ${f.input.dataset.help ?? ''}`.trim());
      f.input.classList.add('invalid');
      f.caption?.classList.add('invalid');
    }
  }
  // A report pins the status line to the top of the window; the field being
  // typed into is scrolled out from under it when the line's text or the
  // window changes, and never otherwise.
  function keepFocusedInSight() {
    const focused = document.activeElement;
    if (!focused || !sheet.contains(focused) || getComputedStyle(status).position !== 'sticky') return;
    const line = status.getBoundingClientRect();
    const field = focused.getBoundingClientRect();
    if (field.top < line.bottom && field.bottom > line.top) window.scrollBy(0, field.top - line.bottom - line.height / 4);
  }
  window.addEventListener('resize', keepFocusedInSight);
  function showStatus(json) {
    // The same text again is not announced again.
    const text = L.status(json ? JSON.parse(json) : null);
    if (status.textContent === text) return;
    status.textContent = text;
    keepFocusedInSight();
  }
  // The page's own reports, messages, go through the model's bookkeeping of the line.
  function say(message) {
    call('dv_say', JSON.stringify(message));
    showWritten();
  }

  // Everything the model wrote since it was last asked, in one call; a field
  // the browser is about to edit itself keeps its text until then.
  function showWritten(editedByBrowser = -1) {
    const written = str(M._dv_take_written());
    let labelsChanged = false;
    for (let at = 0; at < written.length;) {
      const space = written.indexOf(' ', at),
        end = written.indexOf('\n', space);
      const i = +written.slice(at + 1, space),
        text = written.slice(space + 1, end);
      switch (written[at]) {
        case 'f':
          if (i !== editedByBrowser) showFieldText(i, text);
          break;
        case 'l':
          showLabelText(i, text);
          labelsChanged = true;
          break;
        case 'm':
          markLabel(i, +text);
          break;
        case 'i':
          markInvalid(i);
          break;
        case 'h':
          hint.hidden = !i;
          break;
        case 's':
          showStatus(text);
          break;
      }
      at = end + 1;
    }
    if (labelsChanged) summaryDue();
    return written.length > 0;
  }

  // After typing pauses, the results that changed are read out once.
  const summary = document.getElementById('summary');
  const summaryPause = 1000;
  const summaryDue = dorvaneAfterPause(summaryPause, () => {
    const text = str(M._dv_take_summary());
    if (text) summary.textContent = L.word(JSON.parse(text));
  }).due;

  // The page's own link entries beside the sixteen fields (the power, other
  // sections' settings): the model reads each by its own rule, keeps it in
  // the address and never reports it as ignored.
  const claimed = new Set();
  function claim(name) {
    claimed.add(name);
    return str(call('dv_link_claim', name));
  }

  // The address keeps the design as the model writes its link, so it can be shared.
  const currentFragment = () => str(M._dv_link());
  function writeFragment() {
    const fragment = currentFragment();
    try {
      history.replaceState(null, '', `${location.pathname}${location.search}#${fragment}`);
    } catch {
      location.replace(`#${fragment}`);
    }
    document.title = L.word(JSON.parse(str(M._dv_title())));
  }

  // Rewriting the address costs the browser a few milliseconds, more than a
  // keystroke's own work: it is written when typing pauses, and at once when
  // the page loses the focus or is hidden (to copy the link, bookmark, leave).
  const fragmentPause = 300;
  const address = dorvaneAfterPause(fragmentPause, () => {
    closeStep();
    writeFragment();
  });
  const fragmentDue = address.due,
    fragmentNow = address.now;

  const writtenListeners = [];
  function notifyWritten() {
    for (const fn of writtenListeners) {
      try {
        fn();
      } catch (e) {
        console.error(e);
      }
    }
  }

  // A link is outside input: the model takes each text only where a field
  // could hold it and words what it ignored.
  const linkNotice = document.getElementById('linkNotice');
  function showLinkNotice() {
    for (const name of claimed) claim(name);
    const lines = JSON.parse(str(M._dv_link_notice())).map(L.word);
    linkNotice.hidden = !lines.length;
    // A line each, cut with an ellipsis where the screen is narrower; the
    // whole text stays for a screen reader.
    linkNotice.replaceChildren(
      ...lines.map((line) => {
        const span = document.createElement('span');
        span.textContent = line;
        span.title = line; // what the ellipsis cuts, on pointing at it
        return span;
      }),
    );
  }
  function openFragment(fragment, reset = false, asStep = false) {
    if (reset) M._dv_reset_design();
    else if (asStep) call('dv_design_open', fragment);
    else call('dv_open', fragment);
    showWritten();
    fields.forEach((_, i) => showField(i));
    showAllLabels();
    M._dv_take_summary(); // nothing to read out: the whole sheet is new
    document.title = L.word(JSON.parse(str(M._dv_title())));
  }
  function openDesign() {
    openFragment(location.hash.slice(1));
    for (const name of claimed) claim(name);
    if (location.hash) writeFragment();
    notifyWritten();
    showLinkNotice();
  }

  // Undo and redo are the model's: a step is one field's or entry's typing
  // until it pauses or the focus moves, a reset or an update from the
  // measured band width. Undo brings the design before it back whole.
  const undoButton = document.getElementById('undo');
  const redoButton = document.getElementById('redo');
  function stepsChanged() {
    const noUndo = !M._dv_can_undo(),
      noRedo = !M._dv_can_redo();
    if (undoButton.disabled !== noUndo) undoButton.disabled = noUndo;
    if (redoButton.disabled !== noRedo) redoButton.disabled = noRedo;
  }
  function closeStep() {
    M._dv_close_step();
    stepsChanged();
  }
  function showDesign() {
    showWritten();
    fields.forEach((_, i) => showField(i));
    for (const name of claimed) claim(name);
    fragmentDue();
    notifyWritten();
    stepsChanged();
  }
  function undo() {
    if (M._dv_undo()) showDesign();
  }
  function redo() {
    if (M._dv_redo()) showDesign();
  }

  // One edit through the model's field rules, at the caret the page shows.
  // `native` is the text the browser's own edit would leave; when the model's
  // rules give exactly that, with the caret where the browser leaves it, the
  // browser makes the edit (writing the value from script would lay the page
  // out at once) and edit returns true.
  function edit(i, kind, text = '', native = null, nativeCaret = -1) {
    const input = fields[i].input;
    text = L.typed(text);
    const start = input.selectionStart ?? 0,
      end = input.selectionEnd ?? start;
    const caret = input.selectionDirection === 'backward' ? start : end;
    const changed = call('dv_edit', i, kind, text, caret, start, end);
    const selStart = M._dv_selection_start(i),
      selEnd = M._dv_selection_end(i);
    const newCaret = M._dv_caret(i);
    const byBrowser = changed && native !== null && selEnd === selStart && newCaret === nativeCaret && L.number(fieldText(i)) === native;
    if (!byBrowser) {
      // The edited field and its caret first, before the labels change.
      showField(i);
      if (selEnd > selStart) input.setSelectionRange(selStart, selEnd, newCaret <= selStart ? 'backward' : 'forward');
      else if (input.selectionStart !== newCaret || input.selectionEnd !== newCaret) input.setSelectionRange(newCaret, newCaret);
    }
    const wrote = showWritten(byBrowser ? i : -1);
    if (changed) {
      exitDue = i; // typed into after an exit that left the focus in place (print, hidden)
      stepsChanged();
      fragmentDue();
    }
    if (changed || wrote) notifyWritten();
    return byBrowser;
  }

  // Leaving a field by any means is its exit: another control or the page
  // background taking the focus, the window or tab losing it, the page hidden.
  let exitDue = -1;
  function leave() {
    const i = exitDue;
    exitDue = -1;
    if (i < 0) return;
    closeStep();
    if (!fields[i].exit) return;
    M._dv_exit(i);
    if (showWritten()) notifyWritten();
  }
  document.addEventListener('focusin', (e) => {
    const i = fieldOf(e.target);
    if (i >= 0) exitDue = i;
  });
  document.addEventListener('focusout', (e) => {
    if (fieldOf(e.target) === exitDue) leave();
  });
  window.addEventListener('blur', () => {
    leave();
    fragmentNow();
  });
  window.addEventListener('pagehide', () => {
    leave();
    fragmentNow();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      leave();
      fragmentNow();
    }
  });

  // The undo keys of the platform, in the fields and on the page itself.
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const onSheet = e.target === document.body || fieldOf(e.target) >= 0 || e.target.closest?.('#sheet, #actions');
    if (!onSheet) return;
    const key = e.key.toLowerCase();
    if (key === 'z' && !e.shiftKey) {
      e.preventDefault();
      undo();
    } else if ((key === 'z' && e.shiftKey) || key === 'y') {
      e.preventDefault();
      redo();
    }
  });

  function wire(i) {
    const input = fields[i].input;
    let composing = null; // the model's text and selection when composition began
    input.addEventListener('beforeinput', (e) => {
      if (e.isComposing || composing) return; // taken whole when it is committed
      switch (e.inputType) {
        case 'insertText': {
          const data = e.data ?? '';
          const start = input.selectionStart ?? 0,
            end = input.selectionEnd ?? start;
          const native = input.value.slice(0, start) + data + input.value.slice(end);
          if (!edit(i, Edit.type, data, native, start + data.length)) e.preventDefault();
          return;
        }
        case 'deleteContentBackward':
        case 'deleteContentForward': {
          // One character, or the selection; the rules of the field decide.
          const v = input.value,
            start = input.selectionStart ?? 0,
            end = input.selectionEnd ?? start;
          const back = e.inputType === 'deleteContentBackward';
          const from = start < end ? start : back ? Math.max(start - 1, 0) : start;
          const to = start < end ? end : back ? start : Math.min(start + 1, v.length);
          const native = from < to ? v.slice(0, from) + v.slice(to) : null;
          if (!edit(i, back ? Edit.backspace : Edit.deleteForward, '', native, from)) e.preventDefault();
          return;
        }
        default:
          e.preventDefault();
      }
      switch (e.inputType) {
        case 'insertReplacementText':
          edit(i, Edit.type, e.data ?? e.dataTransfer?.getData('text/plain') ?? '');
          break;
        case 'historyUndo':
          undo();
          break;
        case 'historyRedo':
          redo();
          break;
        default:
          // Paste and cut come through their own events; drops, word and
          // line deletions and line breaks change nothing.
          break;
      }
    });
    input.addEventListener('compositionstart', () => {
      composing = { text: fieldText(i), start: input.selectionStart ?? 0, end: input.selectionEnd ?? 0 };
    });
    input.addEventListener('compositionend', (e) => {
      const began = composing;
      composing = null;
      if (!began) return;
      // The composed text through the field rules once, where it was typed.
      showFieldText(i, began.text);
      input.setSelectionRange(began.start, began.end);
      if (e.data) edit(i, Edit.type, e.data);
    });
    // Keyboards that change the text without a cancellable event: take the
    // whole text through the rules, or put the model's text back.
    input.addEventListener('input', (e) => {
      if (e.isComposing || composing) return;
      if (input.value !== L.number(fieldText(i))) {
        const text = input.value;
        showField(i);
        input.setSelectionRange(0, input.value.length);
        edit(i, Edit.replaceAll, text);
      }
    });
    // The page's convention: a paste replaces the selection; the model takes
    // a number with the field's unit after it, and says what it took.
    input.addEventListener('paste', (e) => {
      e.preventDefault();
      edit(i, Edit.paste, e.clipboardData?.getData('text/plain') ?? '');
    });
    input.addEventListener('cut', (e) => {
      e.preventDefault();
      const start = input.selectionStart,
        end = input.selectionEnd;
      if (end > start) e.clipboardData?.setData('text/plain', input.value.slice(start, end));
      edit(i, Edit.cut);
    });
    input.addEventListener('drop', (e) => e.preventDefault());
    input.addEventListener('keydown', (e) => {
      // The keypad's decimal key types the comma (with NumLock on; off, it is Delete).
      if (e.code === 'NumpadDecimal' && (e.key === '.' || e.key === ',') && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        edit(i, Edit.type, ',');
      } else if (e.key === 'Enter' && !e.isComposing) {
        // On to the next field, as a phone keyboard's "next" key does.
        e.preventDefault();
        const k = inTabOrder.indexOf(i);
        fields[inTabOrder[(k + 1) % inTabOrder.length]].input.focus();
      }
    });
  }

  fields.forEach((_, i) => wire(i));
  openDesign();
  delete document.documentElement.dataset.filling;
  // What was typed before the model held the fields (kept by boot.js), in
  // order through the field rules, as if typed now.
  const early = window.dorvaneEarlyEdits ?? [];
  window.dorvaneEarlyEdits = null;
  for (const { input, kind, text } of early) {
    const i = fieldOf(input);
    if (i < 0) continue;
    if (kind === 'insertText' || kind === 'insertReplacementText') edit(i, Edit.type, text);
    else if (kind === 'deleteContentBackward') edit(i, Edit.backspace);
    else if (kind === 'deleteContentForward') edit(i, Edit.deleteForward);
  }
  const focused = fieldOf(document.activeElement);
  if (exitDue >= 0 && exitDue !== focused) leave();
  if (focused >= 0) exitDue = focused;
  window.addEventListener('hashchange', openDesign);
  // The overflow rule measures in the font the current width uses.
  // A label's box and font change together, with the width class and with
  // the reader's text size: a change of the first box's size is the signal.
  new ResizeObserver(() => {
    measureLabelBoxes();
    showAllLabels();
  }).observe(labels[0].output);

  // Copy link and reset, which undo takes back like any edit.
  document.getElementById('copyLink').addEventListener('click', async () => {
    fragmentDue();
    fragmentNow();
    try {
      await navigator.clipboard.writeText(location.href);
      // TRANSLATORS: in the status line after Copy link put the page's address on the clipboard.
      // Short.
      say({ id: N_('Link copied.') });
    } catch {
      // TRANSLATORS: in the status line when the browser refused the clipboard: %s is the page's
      // address, for the reader to copy by hand. Short.
      say({ id: N_('Copy this link: %s'), args: [{ text: location.href }] });
    }
  });
  document.getElementById('reset').addEventListener('click', () => {
    openFragment('', true);
    for (const name of claimed) claim(name);
    stepsChanged();
    fragmentDue();
    fragmentNow();
    notifyWritten();
    // TRANSLATORS: in the status line after the reset button: every field is back at its starting
    // value; "Undo" is the button, written as it is translated. One sentence.
    say({ id: N_('Reset to the defaults; Undo brings the design back.') });
  });
  undoButton.addEventListener('click', undo);
  redoButton.addEventListener('click', redo);
  stepsChanged();

  // Written out by hand: the browser's date formatting loads its locale data
  // on first use, which takes longer than filling the whole sheet.
  const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
  const setDate = () => {
    const d = new Date();
    const t = document.getElementById('printDate');
    const pad = (n) => String(n).padStart(2, '0');
    t.dateTime = `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
    t.textContent = `${d.getDate()} ${months[d.getMonth()]} ${d.getFullYear()}`;
  };
  setDate();
  window.addEventListener('beforeprint', () => {
    leave();
    setDate();
  });
  sheet.setAttribute('aria-busy', 'false');

  // For the sections under the sheet; nothing else of this script is reached.
  window.dorvanePage = {
    module: M,
    fieldIndex: (name) => call('dv_field_index', String(name)),
    call,
    fieldText: (i) => fieldText(i),
    setFieldText(i, text) {
      if (!fields[i]) return;
      closeStep();
      call('dv_edit', i, Edit.replaceAll, String(text), 0, 0, 0);
      showField(i);
      showWritten();
      closeStep();
      fragmentDue();
      notifyWritten();
    },
    onWritten: (fn) => {
      writtenListeners.push(fn);
    },
    // The measured band width's efficiency evaluation, run as an edit of the
    // field would run it; undo brings back the results before it.
    rerunBandWidth() {
      M._dv_rerun(bandWidthField);
      showWritten();
      stepsChanged();
      notifyWritten();
    },
    // A saved design opened as a step, as a reset is: undo brings back the
    // one before it. Its file may hold what no field takes: the notice says so.
    openSaved(fragment) {
      openFragment(String(fragment), false, true);
      for (const name of claimed) claim(name);
      stepsChanged();
      fragmentDue();
      fragmentNow();
      notifyWritten();
      showLinkNotice();
    },
    // The design as it stands as a design file, under `name`.
    designFile: (name) => str(call('dv_design_file', String(name))),
    // The tab title's words for the design ("7.100 MHz · 50.80 mm").
    title: () => L.word(JSON.parse(str(M._dv_title()))),
    // a result's mark, as its data-state: '' current, 'not-written', 'pending', 'earlier'
    stateOf: (i) => stateNames[labels[i]?.state] ?? '',
    fieldCount: shared.fieldCount,
    link: {
      get: (name) => claim(String(name)),
      // A change of the page's own entry, which undo takes back.
      set(name, text) {
        name = String(name);
        if (claim(name) === String(text)) return;
        call('dv_entry_typed', name, String(text));
        stepsChanged();
        fragmentDue();
      },
      // An entry the link opened with, kept in the address as the page's own
      // (not an edit, so nothing to undo).
      keep(name, text) {
        claim(String(name));
        call('dv_link_set', String(name), String(text));
        fragmentDue();
      },
      // The address written now, not once typing pauses: before the page is
      // read again.
      writeNow: () => fragmentNow(),
    },
  };
  document.dispatchEvent(new Event('dorvane:ready'));
  showLinkNotice();
})();
