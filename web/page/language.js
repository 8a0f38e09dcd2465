// The page in the reader's language. The model writes English; this script
// shows it through the catalogs compiled into the page (dorvaneCatalogs, from
// po/), with the language's decimal mark in what a person reads and types.
// The model's texts, the link, CSV and the NEC deck keep the point: a mark
// is swapped one character for one only where a text is shown and where one
// is typed, so every caret and selection the field rules compute holds as
// it is. It also builds the language chooser, and the help: each field's
// explanation, the plain line under a report, the tuning steps and what the
// page computes from what.
'use strict';

window.dorvaneLanguage = (() => {
  const catalogs = dorvaneCatalogs;
  const element = dorvaneElement;
  const linkName = 'lang';
  const fromLink = () => new URLSearchParams(location.hash.slice(1)).get(linkName);
  // The link's choice, else the first of the browser's languages the page has.
  function chosen() {
    const linked = fromLink();
    if (linked && catalogs[linked]) return linked;
    for (const tag of navigator.languages ?? [navigator.language]) {
      const code = String(tag).toLowerCase().split('-')[0];
      if (catalogs[code]) return code;
    }
    return 'en';
  }
  const code = chosen();
  // The sheet's script rewrites the address as it opens the design.
  const linked = fromLink();
  const language = catalogs[code];
  const messages = language.messages;
  const mark = language.decimal;

  // Patterns (%s or %1$s for their parts) as expressions, longest first, so
  // the longest shape that fits a text is tried before a shorter one.
  const patterns = Object.keys(messages)
    .filter((m) => m.includes('%s'))
    .sort((a, b) => b.length - a.length)
    .map((m) => ({
      english: m,
      match: new RegExp(
        `^${m
          .split('%s')
          .map((p) => p.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'))
          .join('(.+?)')}$`,
        's',
      ),
    }));
  const fill = (pattern, parts) => {
    let next = 0;
    return pattern.replace(/%(?:(\d+)\$)?s/g, (_, n) => parts[n ? +n - 1 : next++] ?? '');
  };

  // A number in running text: after a space or bracket, before one or the
  // sentence's end. Links and names keep their points.
  const numberInText = /(^|[\s(–])(-?\d+)\.(\d+)(?=$|[\s),;:%–]|\.(?:\s|$))/g;
  const numbersShown = (text) => (mark === '.' ? text : text.replace(numberInText, `$1$2${mark}$3`));

  function translated(text) {
    if (messages[text]) return messages[text];
    for (const p of patterns) {
      const m = p.match.exec(text);
      if (m) return fill(messages[p.english], m.slice(1).map(translated));
    }
    // A spoken name: group, caption and unit, each of its own.
    if (text.includes(', ')) {
      const parts = text.split(', ');
      if (parts.every((p) => messages[p])) return parts.map((p) => messages[p]).join(language.list);
    }
    // Several reports one after the other.
    const sentences = text.split(/(?<=[.!]) (?=[A-Z])/);
    if (sentences.length > 1 && sentences.some((s) => messages[s])) return sentences.map(translated).join(language.sentence);
    return numbersShown(text);
  }
  const t = code === 'en' ? (text) => text : (text) => translated(String(text));

  const attributes = ['aria-label', 'title'];
  function translateTree(root) {
    // a node added and removed again before the observer ran has no parent
    if (code === 'en' || !(root instanceof Node)) return;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let n = walker.currentNode; n; n = walker.nextNode()) {
      if (n.nodeType === Node.TEXT_NODE) {
        const text = n.data.trim();
        if (!text || n.parentElement?.closest('script, style')) continue;
        // a caption with the window's spaces around it is a message of its own
        const shown = messages[n.data] ?? t(text);
        if (shown !== text && shown !== n.data) n.data = messages[n.data] ? shown : n.data.replace(text, shown);
      } else {
        for (const a of attributes) {
          const value = n.getAttribute(a);
          if (!value) continue;
          const shown = t(value);
          if (shown !== value) n.setAttribute(a, shown);
        }
      }
    }
  }

  // ---- before the sheet's script reads the page ---------------------------
  document.documentElement.lang = code;
  const sheet = document.getElementById('sheet');
  // The inputs' English names, by field index: a report names its field so.
  const fieldNames = [...document.querySelectorAll('#sheet input[data-index]')].map((input) => [
    input.getAttribute('aria-label'),
    +input.dataset.index,
  ]);
  translateTree(document.querySelector('header'));
  translateTree(document.querySelector('main'));
  if (code !== 'en') {
    // each field's explanation composed in the language, over whatever the
    // walk above made of the English one
    for (const help of document.querySelectorAll('#fieldHelp > p')) help.textContent = helpText(JSON.parse(help.dataset.parts));
    const shared = JSON.parse(sheet.dataset.page);
    shared.states = shared.states.map((s) => (s ? t(s) : s));
    shared.efficiencyHint = t(shared.efficiencyHint);
    sheet.dataset.page = JSON.stringify(shared);
  }

  // The chooser, among the page's actions; the choice goes into the link and
  // the page opens again in it.
  const actions = document.getElementById('actions');
  const chooser = document.createElement('select');
  chooser.id = 'language';
  for (const [c, l] of Object.entries(catalogs)) {
    const option = new Option(l.name, c, false, c === code);
    option.lang = c;
    chooser.append(option);
  }
  const chooserLabel = document.createElement('label');
  chooserLabel.htmlFor = chooser.id;
  chooserLabel.textContent = t('Language');
  const chooserBox = document.createElement('span');
  chooserBox.id = 'languageChoice';
  chooserBox.append(chooserLabel, ' ', chooser);
  actions.append(chooserBox);
  chooser.addEventListener('change', () => {
    const page = window.dorvanePage;
    if (!page) return;
    page.link.set(linkName, chooser.value);
    // The address holds the choice before the page is read again in the new
    // language.
    page.link.writeNow();
    location.reload();
  });

  // ---- help ---------------------------------------------------------------
  let M = null;
  window.dorvaneModel?.then(
    (m) => {
      M = m;
    },
    () => {},
  );
  const str = (ptr) => M.UTF8ToString(ptr);
  const advice = document.createElement('p');
  advice.id = 'advice';
  advice.hidden = true;
  document.getElementById('status').after(advice);
  // The focused field's explanation, under the status line: it never covers
  // the field being typed into. The page is built with every field's in one
  // cell (page.css), so the room is the longest's at every width and in
  // every language, and showing one moves nothing under the pointer; it
  // stays shown when the field is left. Each is its field's description too.
  let helpShown = null;
  sheet.addEventListener('focusin', (e) => {
    const help = e.target.dataset?.help && document.getElementById(e.target.dataset.help);
    if (!help || help === helpShown) return;
    helpShown?.classList.remove('shown');
    help.classList.add('shown');
    helpShown = help;
  });

  // The report's shapes, from the model: reported text, then where.
  const asExpression = (pattern) => new RegExp(`^${pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%s/g, '(.+?)')}$`, 's');
  let shapes = null,
    notCalculated = null;
  function showAdvice(status) {
    let line = '';
    if (M && status) {
      if (!shapes) {
        const p = JSON.parse(str(M._dv_status_patterns()));
        shapes = [p.whileEditing, p.onLeaving, p.onOpening].map(asExpression);
        notCalculated = asExpression(p.notCalculated);
      }
      const where = notCalculated.exec(status)?.[1] ?? status;
      for (const shape of shapes) {
        const m = shape.exec(where);
        if (!m) continue;
        const field = m[2] ? (fieldNames.find(([name]) => name === m[2])?.[1] ?? -1) : -1;
        line = str(M.ccall('dv_fault_advice', 'number', ['string', 'number'], [m[1], field]));
        break;
      }
    }
    advice.textContent = t(line);
    advice.hidden = !line;
  }

  function helpText(help) {
    const unit = fill(t(help.unitSentence), [t(help.unit)]);
    return [t(help.what), t(help.source), unit].join(language.sentence);
  }

  // One click away and printable: a disclosure after the sheet with every
  // field's explanation (each field is described by its own), the tuning
  // steps and the formulas.
  function buildHelp() {
    const guide = JSON.parse(str(M._dv_guide()));
    const [title, stepsTitle, fieldsTitle, formulasTitle, resultColumn, formulaColumn, unitColumn, formulasNote] = guide.captions.map(t);
    const list = element('dl');
    // What each field is described by, as read with the field and shown
    // above the sheet.
    for (const input of document.querySelectorAll('#sheet input[data-index]'))
      list.append(
        element('dt', {}, input.getAttribute('aria-label')),
        element('dd', {}, document.getElementById(input.dataset.help).textContent),
      );
    const steps = element('ol', {}, ...guide.steps.map((s) => element('li', {}, t(s))));
    // A list rather than a table: a long formula wraps on a phone.
    const table = element(
      'dl',
      { id: 'formulas', 'aria-label': `${resultColumn}, ${formulaColumn}, ${unitColumn}` },
      ...guide.formulas.flatMap((f) => [
        element('dt', {}, t(f.result)),
        element('dd', {}, numbersShown(f.formula), f.unit ? ` (${unitColumn}: ${f.unit})` : ''),
      ]),
    );
    const print = element('button', { type: 'button', id: 'printHelp' }, t('Print the help'));
    // Hidden while closed as well: a closed disclosure's content keeps its boxes.
    const body = element(
      'div',
      { hidden: '' },
      element('h2', {}, stepsTitle),
      steps,
      element('h2', {}, fieldsTitle),
      list,
      element('h2', {}, formulasTitle),
      element('p', {}, formulasNote),
      table,
      print,
    );
    const details = element('details', { id: 'help' }, element('summary', {}, title), body);
    details.addEventListener('toggle', () => {
      body.hidden = !details.open;
    });
    print.addEventListener('click', () => {
      details.open = true;
      body.hidden = false;
      window.print();
    });
    document.querySelector('main').append(details);
  }

  // ---- the section under the sheet --------------------------------------------
  // Its texts come from the model and its script in English; each is shown
  // translated as it is written, off the keystroke's path (the section
  // updates once typing pauses).
  function followSection() {
    const section = document.getElementById('builder');
    if (!section || code === 'en') return;
    translateTree(section);
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === 'characterData') translateTree(r.target.parentNode ?? r.target);
        else if (r.type === 'attributes') translateTree(r.target);
        else r.addedNodes.forEach((n) => translateTree(n.nodeType === Node.TEXT_NODE ? n.parentNode : n));
      }
    }).observe(section, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: attributes });
  }

  document.addEventListener(
    'dorvane:ready',
    () => {
      const page = window.dorvanePage;
      // A link's choice stays in the link and is never reported as ignored.
      if (linked) {
        // the opening wrote the address before the choice was claimed
        page.link.keep(linkName, linked);
        page.link.writeNow();
      }
      buildHelp();
      followSection();
      // The printed date in the language's own words (the sheet's script writes
      // English months; its listener ran first).
      if (code !== 'en') {
        window.addEventListener('beforeprint', () => {
          const time = document.getElementById('printDate');
          time.textContent = new Date(`${time.dateTime}T12:00`).toLocaleDateString(code, { dateStyle: 'long' });
        });
      }
    },
    { once: true },
  );

  return {
    code,
    t,
    // A field's or label's text as shown: the language's decimal mark.
    number: mark === '.' ? (text) => text : (text) => text.replaceAll('.', mark),
    // What a person typed, for the model: the point.
    typed: mark === '.' ? (text) => text : (text) => text.replaceAll(mark, '.'),
    status(text) {
      showAdvice(text);
      return t(text);
    },
    title: numbersShown,
  };
})();
