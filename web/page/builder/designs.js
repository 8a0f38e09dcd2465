// The builder's saved designs: a name and Save, a list to open, rename and
// delete, kept in the browser's own storage; a design file to export and
// import; and two designs side by side. The model writes and reads the file
// and compares the designs; this part keeps the files by name and shows what
// the model says. A part of start() in builder.js, joined in when the page is
// built.
/* global element, M, sheet, word, str, parsed */
/* exported designs */
const designLimits = JSON.parse(document.getElementById('sheet').dataset.page).designs;
// Each design is one entry of the page's storage under this prefix, its
// design file as the value, so one design's write never touches another's.
const storedPrefix = 'dorvane.design:';
const designName = element('input', {
  id: 'designName',
  type: 'text',
  maxlength: designLimits.nameLimit,
  autocomplete: 'off',
  spellcheck: 'false',
});
// TRANSLATORS: button of the saved designs: keeps the design on the sheet in the
// browser under the name typed beside it. Short.
const saveDesign = element('button', { type: 'button', id: 'saveDesign' }, N_('Save'));
// TRANSLATORS: button: downloads the design on the sheet as a small JSON file. Short.
const exportDesign = element('button', { type: 'button', id: 'exportDesign' }, N_('Export file'));
const importFile = element('input', { type: 'file', id: 'importFile', accept: '.json,application/json', hidden: true });
// TRANSLATORS: button: reads a design file chosen from the disk, opens and saves it. Short.
const importDesign = element('button', { type: 'button', id: 'importDesign' }, N_('Import file'));
const designsLine = element('p', { id: 'designsLine', role: 'status' });
const question = element('div', { id: 'designsQuestion', hidden: true });
const savedList = element('ul', { id: 'savedList' });
// TRANSLATORS: in place of the list of saved designs while it is empty.
const noneSaved = element('p', { id: 'noneSaved', class: 'hint' }, N_('No design is saved in this browser yet.'));
const compareFirst = element('select', { id: 'compareFirst' });
const compareSecond = element('select', { id: 'compareSecond' });
// TRANSLATORS: button (and the caption before the first of the two choices):
// shows two designs side by side. Short.
const compareButton = element('button', { type: 'button', id: 'compareDesigns' }, N_('Compare'));
const comparison = element('div', { id: 'comparison', hidden: true });
const designs = element(
  'section',
  { id: 'designs', 'aria-labelledby': 'designsTitle' },
  // TRANSLATORS: heading of the part of the page that keeps and compares designs.
  element('h2', { id: 'designsTitle' }, N_('Saved designs')),
  element(
    'p',
    { class: 'designs-actions' },
    // TRANSLATORS: caption of the box a saved design's name is typed into.
    element('label', { for: 'designName' }, N_('Name')),
    ' ',
    designName,
    ' ',
    saveDesign,
    ' ',
    exportDesign,
    ' ',
    importDesign,
    importFile,
  ),
  designsLine,
  question,
  noneSaved,
  savedList,
  element(
    'p',
    { class: 'designs-actions', id: 'compareChoice' },
    element('label', { for: 'compareFirst' }, N_('Compare')),
    ' ',
    compareFirst,
    ' ',
    // TRANSLATORS: between the two choices of designs to compare: "Compare [A] with [B]".
    element('label', { for: 'compareSecond' }, N_('with')),
    ' ',
    compareSecond,
    ' ',
    compareButton,
  ),
  comparison,
);

const tell = (message) => {
  designsLine.textContent = word(message);
};
const named = (id, ...names) => ({ id, args: names.map((n) => ({ text: n })) });

// The page's storage, or null where the browser refuses it (a setting, a
// private window, a page opened from a place it keeps no storage for).
function storage() {
  try {
    const s = window.localStorage;
    s.getItem(storedPrefix);
    return s;
  } catch {
    return null;
  }
}
// TRANSLATORS: the browser does not let the page keep anything (its settings,
// a private window); the saved designs' line. Export file is the button's caption.
const refusedLine = { id: N_('The browser refuses this page its storage, so no design can be kept here; Export file keeps one as a file.') };

function savedNames() {
  const s = storage();
  if (!s) return [];
  const names = [];
  for (let k = 0; k < s.length; ++k) {
    const key = s.key(k);
    if (key?.startsWith(storedPrefix)) names.push(key.slice(storedPrefix.length));
  }
  return names.sort((a, b) => a.localeCompare(b));
}
const storedFile = (name) => storage()?.getItem(storedPrefix + name) ?? null;

// Writes the file and reads it back: a write the browser took but did not
// keep says so like a refused one. Returns whether it is kept.
function store(name, file) {
  const s = storage();
  if (!s) {
    tell(refusedLine);
    return false;
  }
  try {
    s.setItem(storedPrefix + name, file);
    if (s.getItem(storedPrefix + name) === file) return true;
  } catch (e) {
    if (e?.name === 'QuotaExceededError' || e?.code === 22) {
      // TRANSLATORS: a design could not be saved, the browser's storage for the
      // page being full; %s is the design's name.
      tell(named(N_('The browser’s storage for this page is full: “%s” was not saved. Delete a saved design, or keep this one with Export file.'), name));
      return false;
    }
  }
  // TRANSLATORS: a design could not be saved for another reason the browser
  // gives no words for; %s is the design's name.
  tell(named(N_('“%s” was not saved: the browser did not keep it. Export file keeps it as a file.'), name));
  return false;
}

// A question in the section's own line with its two answers; only one at a time.
function ask(message, yes, action) {
  const answer = element('button', { type: 'button', id: 'designsYes' }, yes);
  // TRANSLATORS: the answer to a question of the saved designs that does nothing. Short.
  const cancel = element('button', { type: 'button', id: 'designsNo' }, N_('Cancel'));
  question.replaceChildren(element('span', {}, word(message)), ' ', answer, ' ', cancel);
  question.hidden = false;
  const done = () => {
    question.hidden = true;
    question.replaceChildren();
  };
  answer.addEventListener('click', () => {
    done();
    action();
  });
  cancel.addEventListener('click', done);
  answer.focus();
}

// TRANSLATORS: a design is to be saved or imported under a name one already
// has; %s is the name. Replace and Cancel are the two answers after it.
const replaceQuestion = (name) => named(N_('A design named “%s” is saved already. Replace it?'), name);

function saveAs(name, file, said) {
  const write = () => {
    if (!store(name, file)) return;
    showSaved();
    tell(said);
  };
  // TRANSLATORS: the answer that replaces a saved design by the one of the same name. Short.
  if (storedFile(name) !== null) ask(replaceQuestion(name), N_('Replace'), write);
  else write();
}

const typedName = () => designName.value.trim() || sheet.title();
saveDesign.addEventListener('click', () => {
  const name = typedName();
  // TRANSLATORS: the design has been saved in the browser; %s is its name.
  saveAs(name, sheet.designFile(name), named(N_('Saved “%s”.'), name));
});

// A stored design opened, as a step; its file is read by the model like any other.
function openSaved(name) {
  const read = parsed(sheet.call('dv_design_read', storedFile(name) ?? ''));
  if (read.refused) {
    // TRANSLATORS: a saved design could not be opened; %1$s is its name, %2$s
    // the reason (a sentence of its own).
    tell({ id: N_('“%1$s” was not opened: %2$s'), args: [{ text: name }, read.refused] });
    return;
  }
  sheet.openSaved(read.fragment);
  designName.value = name;
  // TRANSLATORS: a saved design is now on the sheet; %s is its name.
  tell(named(N_('Opened “%s”; Undo brings back the design before it.'), name));
}

function rename(name, to) {
  to = to.trim();
  if (!to || to === name) return;
  if (storedFile(to) !== null) {
    // TRANSLATORS: a design cannot be renamed to a name another one has; %s is that name.
    tell(named(N_('A design named “%s” is saved already: choose another name.'), to));
    return;
  }
  // a file the model cannot read is kept as it is, to be refused when opened
  const file = str(sheet.call('dv_design_renamed', storedFile(name) ?? '', to)) || storedFile(name);
  if (!store(to, file)) return;
  storage().removeItem(storedPrefix + name);
  showSaved();
  // TRANSLATORS: a saved design has a new name; %1$s the old, %2$s the new.
  tell({ id: N_('Renamed “%1$s” to “%2$s”.'), args: [{ text: name }, { text: to }] });
}
function startRename(li, name) {
  // TRANSLATORS: read out for the box a saved design's new name is typed into.
  const input = element('input', { type: 'text', maxlength: designLimits.nameLimit, 'aria-label': word({ id: N_('New name') }) });
  input.value = name;
  // TRANSLATORS: button: gives a saved design another name. Short.
  const ok = element('button', { type: 'button' }, N_('Rename'));
  const cancel = element('button', { type: 'button' }, N_('Cancel'));
  li.replaceChildren(input, ' ', ok, ' ', cancel);
  ok.addEventListener('click', () => {
    rename(name, input.value);
    showSaved();
  });
  input.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') ok.click();
    if (e.key === 'Escape') showSaved();
  });
  cancel.addEventListener('click', showSaved);
  input.focus();
  input.select();
}

function remove(name) {
  // TRANSLATORS: asked before a saved design is deleted; %s is its name.
  const asked = named(N_('Delete “%s” from this browser?'), name);
  // TRANSLATORS: the answer, and a saved design's button, that deletes it. Short.
  ask(asked, N_('Delete'), () => {
    storage()?.removeItem(storedPrefix + name);
    showSaved();
    // TRANSLATORS: a saved design has been deleted; %s is its name.
    tell(named(N_('Deleted “%s”.'), name));
  });
}

// TRANSLATORS: the first choice of the two designs to compare: the one on the sheet.
const standing = N_('The design as it stands');
function fillChoice(select, names, chosen) {
  const options = [new Option(word({ id: standing }), '')];
  for (const name of names) options.push(new Option(name, name));
  select.replaceChildren(...options);
  select.value = names.includes(chosen) ? chosen : '';
}

function showSaved() {
  const names = savedNames();
  savedList.replaceChildren(
    ...names.map((name) => {
      const li = element('li', { 'data-name': name });
      // TRANSLATORS: a saved design's button: puts it on the sheet. Short.
      const open = element('button', { type: 'button', class: 'open' }, N_('Open'));
      const renameButton = element('button', { type: 'button', class: 'rename' }, N_('Rename'));
      const del = element('button', { type: 'button', class: 'delete' }, N_('Delete'));
      const title = element('span', { class: 'name', translate: 'no' }, name);
      for (const b of [open, renameButton, del]) b.setAttribute('aria-describedby', '');
      li.append(title, ' ', open, ' ', renameButton, ' ', del);
      open.addEventListener('click', () => openSaved(name));
      renameButton.addEventListener('click', () => startRename(li, name));
      del.addEventListener('click', () => remove(name));
      return li;
    }),
  );
  // each row's buttons read out with the design they act on
  savedList.querySelectorAll('li').forEach((li, k) => {
    li.querySelector('.name').id = `saved${k}`;
    for (const b of li.querySelectorAll('button')) b.setAttribute('aria-describedby', `saved${k}`);
  });
  noneSaved.hidden = names.length > 0;
  const first = compareFirst.value,
    second = compareSecond.value;
  fillChoice(compareFirst, names, first);
  fillChoice(compareSecond, names, second || names[0]);
  compareFirst.options[0].dataset.standing = '';
  if (!storage()) tell(refusedLine);
}

// ---- files ------------------------------------------------------------------
// A file name from the design's name: what file systems refuse becomes '-'.
const refusedInFileNames = '\\/:*?"<>|';
const fileNameOf = (name) =>
  ([...name]
    .map((c) => (c < ' ' || refusedInFileNames.includes(c) ? '-' : c))
    .join('')
    .replace(/-+/g, '-')
    .slice(0, designLimits.nameLimit) || 'design') + '.dorvane.json';
exportDesign.addEventListener('click', () => {
  const name = typedName();
  const url = URL.createObjectURL(new Blob([sheet.designFile(name)], { type: 'application/json' }));
  const a = element('a', { href: url, download: fileNameOf(name) });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
});

importDesign.addEventListener('click', () => importFile.click());
importFile.addEventListener('change', async () => {
  const file = importFile.files[0];
  importFile.value = '';
  if (!file) return;
  // A file larger than any design is refused by its size, before it is read.
  const text = file.size > designLimits.maxBytes ? null : await file.text();
  const read = text === null ? { refused: parsed(M._dv_design_too_large(file.size)) } : parsed(sheet.call('dv_design_read', text));
  if (read.refused) {
    // TRANSLATORS: a file could not be imported; %1$s is the file's name, %2$s
    // the reason (a sentence of its own).
    tell({ id: N_('%1$s was not imported: %2$s'), args: [{ text: file.name }, read.refused] });
    return;
  }
  const name = read.name.trim() || file.name.replace(/\.json$/i, '').replace(/\.dorvane$/i, '');
  sheet.openSaved(read.fragment);
  designName.value = name;
  // The model's own writing of what it read, so the stored file is one it wrote.
  // TRANSLATORS: a design file has been read, opened and saved; %1$s is the
  // design's name, %2$s the file's.
  saveAs(name, sheet.designFile(name), { id: N_('Imported “%1$s” from %2$s and saved it.'), args: [{ text: name }, { text: file.name }] });
});

// ---- two designs side by side -------------------------------------------------
const fileOfChoice = (select) => (select.value === '' ? sheet.designFile(typedName()) : storedFile(select.value) ?? '');
const nameOfChoice = (select) => (select.value === '' ? word({ id: standing }) : select.value);

function bandTableOf(design, columns, caption) {
  const head = element(
    'tr',
    {},
    // TRANSLATORS: column of a band table: the amateur band ("40 m").
    element('th', { scope: 'col' }, N_('Band')),
    element('th', { scope: 'col' }, 'MHz'),
    ...columns.map((c) => element('th', { scope: 'col' }, word({ id: c.part }), ' ', word({ id: c.caption }), c.unit ? ` (${c.unit})` : '')),
  );
  const rows = design.bands.bands.map((row) =>
    element(
      'tr',
      {},
      element('th', { scope: 'row' }, row.band),
      element('td', {}, row.nioFreq),
      ...(row.fault
        ? [element('td', { class: 'fault', colspan: columns.length }, row.said ? word(row.said) : '')]
        : columns.map((c) => element('td', {}, c.label ? row.texts[c.label] : row.coverage_text))),
    ),
  );
  return element(
    'div',
    { class: 'scroller' },
    element('table', { class: 'compare-bands' }, element('caption', { translate: 'no' }, caption), element('thead', {}, head), element('tbody', {}, ...rows)),
  );
}

// TRANSLATORS: read out for the sign ≠ by a row of two designs side by side
// whose texts differ. One word.
const differsMark = () => element('span', { class: 'differs-mark', 'aria-label': word({ id: N_('differs') }) }, ' ≠');

function showComparison() {
  const names = [nameOfChoice(compareFirst), nameOfChoice(compareSecond)];
  const result = parsed(sheet.call('dv_design_compare', fileOfChoice(compareFirst), fileOfChoice(compareSecond)));
  if (result.refused) {
    const k = result.refused[0] ? 0 : 1;
    tell({ id: N_('“%1$s” was not opened: %2$s'), args: [{ text: names[k] }, result.refused[k]] });
    comparison.hidden = true;
    return;
  }
  const differing = result.rows.filter((r) => r.differs).length;
  // TRANSLATORS: above the table of two designs side by side; %s is how many
  // fields, results and entries differ (a whole number).
  const summary = element('p', { id: 'compareSummary' }, word({ id: N_('Marked ≠: the %s fields, results and entries that differ.'), args: [{ number: String(differing) }] }));
  // an entry by the caption of its own box on the page (the power, the gap)
  const entryCaption = (name) => document.querySelector(`label[for="${CSS.escape(name)}"]`)?.textContent ?? name;
  const table = element(
    'table',
    { id: 'compareTable' },
    element(
      'thead',
      {},
      element(
        'tr',
        {},
        // TRANSLATORS: heading of the first column of two designs side by side.
        element('th', { scope: 'col' }, N_('Field or result')),
        element('th', { scope: 'col', translate: 'no' }, names[0]),
        element('th', { scope: 'col', translate: 'no' }, names[1]),
      ),
    ),
    element(
      'tbody',
      {},
      ...result.rows.map((r) =>
        element(
          'tr',
          { class: r.differs ? 'differs' : null, 'data-name': r.name },
          element('th', { scope: 'row' }, r.said ? word(r.said) : entryCaption(r.name), r.differs ? differsMark() : ''),
          element('td', {}, r.texts[0]),
          element('td', {}, r.texts[1]),
        ),
      ),
    ),
  );
  const notes = result.designs.flatMap((d, k) => [
    ...(d.fault ? [element('p', { class: 'fault' }, element('span', { translate: 'no' }, `${names[k]}: `), word(d.fault))] : []),
    ...d.notice.map((line) => element('p', { class: 'hint' }, element('span', { translate: 'no' }, `${names[k]}: `), word(line))),
  ]);
  const columns = parsed(M._dv_band_table()).columns;
  comparison.replaceChildren(
    summary,
    ...notes,
    element('div', { class: 'scroller' }, table),
    ...result.designs.map((d, k) => bandTableOf(d, columns, names[k])),
  );
  comparison.hidden = false;
}
compareButton.addEventListener('click', showComparison);

showSaved();
