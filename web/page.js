// The page mirrors the model: it hands every edit to the model's field rules
// and handlers and shows what the model wrote and reported. It computes
// nothing itself; the sheet's markup was laid out from the model's layout
// when the page was built.
'use strict';

(async () => {
  // Started in the page's head (boot.js), before the sheet was parsed.
  const M = await window.dorvaneModel;
  const str = (ptr) => M.UTF8ToString(ptr);
  const Edit = { type: 0, backspace: 1, deleteForward: 2, cut: 3, paste: 4, replaceAll: 5 };
  const stars = '*********';
  // Longer texts are refused by the field rules anyway; this keeps them out
  // of the module's stack.
  const maxText = 4096;

  const fields = []; // by sheet index: { id, input, exit }
  const labels = []; // by sheet index: { output, node, shown, limit }

  for (const input of document.querySelectorAll('input[data-index]'))
    fields[+input.dataset.index] = { id: input.id, input, exit: 'exit' in input.dataset };
  for (const output of document.querySelectorAll('output[data-index]'))
    labels[+output.dataset.index] = { output, node: output.appendChild(document.createTextNode('')), shown: '' };

  // A label shows its text unless it is wider than its box less 6 pixels.
  // Labels are set without kerning, so a text's width is the sum of its
  // characters' advances; those are measured once per font, and the boxes
  // once per width class, never per keystroke.
  const measure = document.createElement('canvas').getContext('2d');
  measure.fontKerning = 'none';
  let advances = new Map();
  function widthOf(text) {
    let width = 0;
    for (const c of text) {
      let advance = advances.get(c);
      if (advance === undefined) advances.set(c, advance = measure.measureText(c).width);
      width += advance;
    }
    return width;
  }
  function showLabelText(i, text) {
    const label = labels[i];
    const shown = widthOf(text) > label.limit ? stars : text;
    if (label.shown !== shown) label.node.data = label.shown = shown;
  }
  const showLabel = (i) => showLabelText(i, str(M._dv_label_text(i)));
  function showAllLabels() {
    // From the longhands: with kerning off the shorthand reads as empty.
    const style = getComputedStyle(labels[0].output);
    measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    advances = new Map();
    for (const label of labels) label.limit = label.output.clientWidth - 6;
    labels.forEach((_, i) => showLabel(i));
  }

  function showFieldText(i, text) {
    const input = fields[i].input;
    if (input.value !== text) input.value = text;
  }
  const showField = (i) => showFieldText(i, str(M._dv_field_text(i)));

  // Everything the model wrote since it was last asked, in one call; a field
  // the browser is about to edit itself keeps its text until then.
  function showWritten(editedByBrowser = -1) {
    const written = str(M._dv_take_written());
    for (let at = 0; at < written.length;) {
      const space = written.indexOf(' ', at), end = written.indexOf('\n', space);
      const i = +written.slice(at + 1, space), text = written.slice(space + 1, end);
      if (written[at] === 'f') { if (i !== editedByBrowser) showFieldText(i, text); }
      else showLabelText(i, text);
      at = end + 1;
    }
  }

  // Messages and faults, one modal box at a time, in the order reported.
  const box = document.getElementById('box');
  const boxText = document.getElementById('boxText');
  const pending = [];
  let returnFocus = null;
  document.getElementById('boxTitle').textContent = document.title;
  function takeNotices() {
    const n = M._dv_notice_count();
    for (let k = 0; k < n; ++k) pending.push(str(M._dv_notice_text(k)));
    M._dv_clear_notices();
    if (!box.open) showNextNotice();
  }
  function showNextNotice() {
    if (!pending.length) {
      if (returnFocus) returnFocus.focus({ preventScroll: true });
      returnFocus = null;
      return;
    }
    if (!returnFocus) returnFocus = document.activeElement;
    boxText.textContent = pending.shift();
    box.showModal();
    document.getElementById('boxOk').focus();
  }
  document.getElementById('boxOk').addEventListener('click', () => box.close());
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      box.close();
    }
  });
  box.addEventListener('cancel', (e) => {
    e.preventDefault();
    box.close();
  });
  box.addEventListener('close', showNextNotice);

  // The address keeps the sixteen texts, so a design can be shared.
  function writeFragment() {
    const parts = fields.map((f, i) => `${f.id}=${encodeURIComponent(str(M._dv_field_text(i)))}`);
    const url = `${location.pathname}${location.search}#${parts.join('&')}`;
    try {
      history.replaceState(null, '', url);
    } catch {
      location.replace(`#${parts.join('&')}`);
    }
  }

  // Rewriting the address costs the browser a few milliseconds, more than a
  // keystroke's own work: it is written when typing pauses, and at once when
  // the page loses the focus or is hidden (to copy the link, bookmark, leave).
  const fragmentPause = 300;
  let fragmentTimer = 0;
  function fragmentDue() {
    clearTimeout(fragmentTimer);
    fragmentTimer = setTimeout(fragmentNow, fragmentPause);
  }
  function fragmentNow() {
    if (!fragmentTimer) return;
    clearTimeout(fragmentTimer);
    fragmentTimer = 0;
    writeFragment();
  }
  window.addEventListener('blur', fragmentNow);
  window.addEventListener('pagehide', fragmentNow);
  document.addEventListener('visibilitychange', () => { if (document.hidden) fragmentNow(); });

  // A fragment is outside input: each text must be one a field could hold.
  function readFragment() {
    const hash = location.hash.slice(1);
    const ignored = [];
    if (!hash) return ignored;
    for (const pair of hash.split('&')) {
      if (!pair) continue;
      const eq = pair.indexOf('=');
      let name, text;
      try {
        name = decodeURIComponent(eq < 0 ? pair : pair.slice(0, eq));
        text = eq < 0 ? null : decodeURIComponent(pair.slice(eq + 1));
      } catch {
        ignored.push(pair.slice(0, 40));
        continue;
      }
      const index = name.length <= 64 ? M.ccall('dv_field_index', 'number', ['string'], [name]) : -1;
      if (index < 0 || text === null || text.length > maxText ||
          !M.ccall('dv_accepts', 'number', ['string'], [text])) {
        ignored.push(name.slice(0, 40));
        continue;
      }
      M.ccall('dv_set_text', null, ['number', 'string'], [index, text]);
    }
    return ignored;
  }

  function showLinkNotice(ignored) {
    const notice = document.getElementById('linkNotice');
    notice.hidden = !ignored.length;
    notice.textContent = ignored.length
      ? `Ignored from the link, not a field or not a number a field can hold: ${ignored.join(', ')}.`
      : '';
  }

  function openDesign() {
    M._dv_reset();
    const ignored = readFragment();
    M._dv_start_up();
    M._dv_take_written();
    fields.forEach((_, i) => showField(i));
    showAllLabels();
    showLinkNotice(ignored);
    if (location.hash) writeFragment();
    takeNotices();
  }

  // One edit through the model's field rules, at the caret the page shows.
  // `native` is the text the browser's own edit would leave; when the model's
  // rules give exactly that, with the caret where the browser leaves it, the
  // browser makes the edit (writing the value from script would lay the page
  // out at once) and edit returns true.
  function edit(i, kind, text = '', native = null, nativeCaret = -1) {
    const input = fields[i].input;
    if (text.length > maxText) text = text.slice(0, maxText + 1);
    const start = input.selectionStart ?? 0, end = input.selectionEnd ?? start;
    const caret = input.selectionDirection === 'backward' ? start : end;
    const changed = M.ccall('dv_edit', 'number',
      ['number', 'number', 'string', 'number', 'number', 'number'],
      [i, kind, text, caret, start, end]);
    const selStart = M._dv_selection_start(i), selEnd = M._dv_selection_end(i);
    const newCaret = M._dv_caret(i);
    const byBrowser = changed && native !== null && M._dv_notice_count() === 0 &&
      selEnd === selStart && newCaret === nativeCaret &&
      str(M._dv_field_text(i)) === native;
    if (!byBrowser) {
      // The edited field and its caret first, before the labels change.
      showField(i);
      if (selEnd > selStart)
        input.setSelectionRange(selStart, selEnd, newCaret <= selStart ? 'backward' : 'forward');
      else if (input.selectionStart !== newCaret || input.selectionEnd !== newCaret)
        input.setSelectionRange(newCaret, newCaret);
    }
    showWritten(byBrowser ? i : -1);
    if (changed) fragmentDue();
    takeNotices();
    return byBrowser;
  }

  // The focus stays with a field until another control takes it; only then
  // does the field's exit check run, never for the message box.
  let focused = -1;
  function focusMovedTo(target) {
    if (target === null || target === document.body || box.contains(target)) return;
    const next = fields.findIndex((f) => f.input === target);
    const left = focused;
    focused = next;
    if (left >= 0 && left !== next && fields[left].exit) {
      M._dv_exit(left);
      showWritten();
      takeNotices();
    }
  }
  document.addEventListener('focusin', (e) => focusMovedTo(e.target));

  function wire(i) {
    const input = fields[i].input;
    input.addEventListener('beforeinput', (e) => {
      switch (e.inputType) {
        case 'insertText': {
          const data = e.data ?? '';
          const start = input.selectionStart ?? 0, end = input.selectionEnd ?? start;
          const native = input.value.slice(0, start) + data + input.value.slice(end);
          if (!edit(i, Edit.type, data, native, start + data.length)) e.preventDefault();
          return;
        }
        case 'deleteContentBackward':
        case 'deleteContentForward': {
          // One character, or the selection; the rules of the field decide.
          const v = input.value, start = input.selectionStart ?? 0, end = input.selectionEnd ?? start;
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
        default:
          // Paste and cut come through their own events; drops, undo, word
          // and line deletions and line breaks change nothing.
          break;
      }
    });
    // Keyboards that compose text cannot be stopped before the fact: take the
    // whole text through the rules, or put the model's text back.
    input.addEventListener('input', () => {
      if (input.value !== str(M._dv_field_text(i))) {
        const typed = input.value;
        input.value = str(M._dv_field_text(i));
        input.setSelectionRange(0, input.value.length);
        edit(i, Edit.replaceAll, typed);
      }
    });
    input.addEventListener('paste', (e) => {
      e.preventDefault();
      edit(i, Edit.paste, e.clipboardData?.getData('text/plain') ?? '');
    });
    input.addEventListener('cut', (e) => {
      e.preventDefault();
      const start = input.selectionStart, end = input.selectionEnd;
      if (end > start) e.clipboardData?.setData('text/plain', input.value.slice(start, end));
      edit(i, Edit.cut);
    });
    input.addEventListener('drop', (e) => e.preventDefault());
    input.addEventListener('keydown', (e) => {
      // The keypad's decimal key types the comma (with NumLock on; off, it is Delete).
      if (e.code === 'NumpadDecimal' && (e.key === '.' || e.key === ',') && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        edit(i, Edit.type, ',');
      } else if (e.key === 'Enter') {
        e.preventDefault();
      }
    });
  }

  fields.forEach((_, i) => wire(i));
  openDesign();
  window.addEventListener('hashchange', openDesign);
  // The overflow rule measures in the font the current width uses.
  matchMedia('(max-width: 640px)').addEventListener('change', showAllLabels);
  // Written out by hand: the browser's date formatting loads its locale data
  // on first use, which takes longer than filling the whole sheet.
  const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July',
    'August', 'September', 'October', 'November', 'December'];
  const setDate = () => {
    const d = new Date();
    const t = document.getElementById('printDate');
    const pad = (n) => String(n).padStart(2, '0');
    t.dateTime = `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
    t.textContent = `${d.getDate()} ${months[d.getMonth()]} ${d.getFullYear()}`;
  };
  setDate();
  window.addEventListener('beforeprint', setDate);
  document.getElementById('sheet').setAttribute('aria-busy', 'false');
})();
