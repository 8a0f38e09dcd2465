// The page in the reader's language. The model hands over messages (an
// English id, a context, the parts it is filled with); word() says them
// through the catalogs compiled into the page (from po/, the reader's
// unpacked by the boot script),
// with the language's decimal mark in their numbers, and the markup's texts
// are looked up by their English. The model's texts, the link, CSV and the
// NEC deck keep the point: a mark
// is swapped one character for one only where a text is shown and where one
// is typed, so every caret and selection the field rules compute holds as
// it is. It also builds the language chooser, and the help: each field's
// explanation, the plain line under a report, the tuning steps and what the
// page computes from what.
'use strict';

window.dorvaneLanguage = (() => {
  const element = dorvaneElement;
  // chosen by the boot script, from the link or the browser's languages
  const code = dorvaneLanguageCode;
  const fromLink = () => new URLSearchParams(location.hash.slice(1)).get(dorvaneLanguageLink);
  // The sheet's script rewrites the address as it opens the design.
  const linked = fromLink();
  const language = dorvaneLanguages[code];
  // The start-up messages, and the catalog the boot script unpacks (here by
  // now, as a rule; added once it is, otherwise).
  const messages = { ...language.start, ...dorvaneMessages };
  // TRANSLATORS: the decimal mark of the language's numbers, one character ("," or "."); it is the
  // catalog's setting, not a text shown.
  const mark = language.decimal ?? NC_('decimal mark', '.').id;
  // TRANSLATORS: what keeps the thousands of a number of five digits or more apart in the page's
  // sentences ("10 000 W"), one character: a narrow no-break space, or a comma where the decimal
  // mark is a point; never a point, which the builder's figures take for a decimal mark. The
  // catalog's setting, not a text shown. English sentences leave the numbers ungrouped.
  const group = language.group ?? NC_('digit group', ',').id;

  // The context the catalogs give a button's text, the markup's (catalogs.py) and the scripts'.
  const buttonContext = 'button';
  // A message's key in the catalogs: its context, gettext's separator, its English.
  const keyOf = (id, context) => (context ? `${context}\u0004${id}` : id);
  const fill = (pattern, parts) => {
    let next = 0;
    return pattern.replace(/%%|%(?:(\d+)\$)?s/g, (all, n) => (all === '%%' ? '%' : (parts[n ? +n - 1 : next++] ?? '')));
  };
  const number = mark === '.' ? (text) => text : (text) => text.replaceAll('.', mark);
  // The figures in a text the builder's section wrote as the model gave it (a
  // table's cell, a chart's readout, the drawing's dimensions): a number
  // after a space or bracket, before one or the text's end. Names keep their
  // points.
  const figureInText = /(^|[\s(–])(-?\d+)\.(\d+)(?=$|[\s),;:%–]|\.(?:\s|$))/g;
  const figuresShown = mark === '.' ? (text) => text : (text) => text.replace(figureInText, `$1$2${mark}$3`);
  // A number in a sentence with its thousands apart, from five digits on (four stay whole, as
  // typesetters keep them); digits after the decimal mark never. Fields and labels keep theirs
  // as typed, one character for one.
  const thousands = /(?<![\d.,])\d{5,}/g;
  const grouped = group ? (text) => text.replace(thousands, (d) => d.replace(/\B(?=(\d{3})+$)/g, group)) : (text) => text;
  // A message of the model or the page ({id, context, args}) in the reader's
  // language: its parts worded first, numbers with the language's marks.
  function word(message) {
    const pattern = messages[keyOf(message.id, message.context)] ?? message.id;
    if (!message.args) return pattern;
    return fill(
      pattern,
      message.args.map((a) => ('id' in a ? word(a) : 'number' in a ? grouped(number(a.number)) : a.text)),
    );
  }
  // A text of the page's markup or a message without parts, by its English.
  const t = (text, context) => messages[keyOf(text, context)] ?? text;

  const attributes = ['aria-label', 'title'];
  function translateTree(root) {
    // a node added and removed again before the observer ran has no parent
    if (code === 'en' || !(root instanceof Node)) return;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let n = walker.currentNode; n; n = walker.nextNode()) {
      if (n.nodeType === Node.TEXT_NODE) {
        const text = n.data.trim();
        // a name the reader gave (a saved design's) is shown as typed
        if (!text || n.parentElement?.closest('script, style, [translate="no"]')) continue;
        // a button's text is a command, worded apart from the same English elsewhere;
        // a caption with the window's spaces around it is a message of its own;
        // a text no catalog holds is a figure the section wrote, shown with the mark
        const command = n.parentElement?.closest('button') ? messages[keyOf(text, buttonContext)] : undefined;
        const shown = command ?? messages[n.data] ?? messages[text] ?? figuresShown(text);
        if (shown !== text && shown !== n.data) n.data = !command && messages[n.data] ? shown : n.data.replace(text, shown);
      } else {
        // a name the model gave as a message
        if (n.dataset?.spoken) n.setAttribute('aria-label', word(JSON.parse(n.dataset.spoken)));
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
  function showInLanguage() {
    translateTree(document.querySelector('header'));
    translateTree(document.querySelector('main'));
    // the tab's title the page was built with, until the model words the design's
    document.title = figuresShown(document.title);
    // the section under the sheet names itself before its script runs
    translateTree(document.getElementById('builder'));
    if (code !== 'en') {
      // each field's explanation worded in the language from its message, over
      // whatever the walk above made of the English one
      for (const help of document.querySelectorAll('#fieldHelp > p, #sheet .beside[data-message], #adviceRoom > .advice-room'))
        help.textContent = word(JSON.parse(help.dataset.message));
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
    for (const [c, l] of Object.entries(dorvaneLanguages)) {
      // TRANSLATORS: the language's own name in the language chooser ("Deutsch", "Français"), as its
      // speakers write it.
      const option = new Option(c === code ? word(NC_('language name', 'English')) : l.name, c, false, c === code);
      option.lang = c;
      chooser.append(option);
    }
    const chooserLabel = document.createElement('label');
    chooserLabel.htmlFor = chooser.id;
    // TRANSLATORS: the caption of the language chooser among the page's buttons. One word.
    chooserLabel.textContent = t(N_('Language'));
    const chooserBox = document.createElement('span');
    chooserBox.id = 'languageChoice';
    chooserBox.append(chooserLabel, ' ', chooser);
    actions.append(chooserBox);
    chooser.addEventListener('change', () => {
      const page = window.dorvanePage;
      if (!page) return;
      page.link.set(dorvaneLanguageLink, chooser.value);
      // The address holds the choice before the page is read again in the new
      // language.
      page.link.writeNow();
      location.reload();
    });
  }

  // Shown at once when the catalog is here; otherwise the page is kept from
  // the screen until it is, and the sheet's script waits for it (ready).
  const ready = dorvaneMessages
    ? Promise.resolve(showInLanguage())
    : ((document.documentElement.dataset.wording = ''),
      dorvaneMessagesReady.then((unpacked) => {
        Object.assign(messages, unpacked);
        showInLanguage();
        delete document.documentElement.dataset.wording;
      }));

  // ---- help ---------------------------------------------------------------
  let M = null;
  window.dorvaneModel?.then(
    (m) => {
      M = m;
    },
    () => {},
  );
  const str = (ptr) => M.UTF8ToString(ptr);
  const advice = document.getElementById('advice');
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

  function showAdvice(message) {
    const line = message ? word(message) : '';
    advice.textContent = line;
    advice.hidden = !line;
  }

  // One click away and printable: a disclosure after the sheet with the
  // tuning steps and their wiring diagram, every field's explanation (each
  // field is described by its own), the second opinion's terms and the
  // formulas.
  function buildHelp() {
    const guide = JSON.parse(str(M._dv_guide()));
    const [title, stepsTitle, fieldsTitle, formulasTitle, resultColumn, formulaColumn, unitColumn, formulasNote, wiringTitle, termsTitle] =
      // one argument: map's index would be taken for a message context
      guide.captions.map((caption) => t(caption));
    const list = element('dl');
    // What each field is described by, as read with the field and shown
    // above the sheet.
    for (const input of document.querySelectorAll('#sheet input[data-index]'))
      list.append(
        element('dt', {}, input.getAttribute('aria-label')),
        element('dd', {}, document.getElementById(input.dataset.help).textContent),
      );
    const steps = element('ol', {}, ...guide.steps.map((s) => element('li', {}, t(s))));
    // The model's diagram, each of its texts one message, worded in place.
    const wiring = element(
      'figure',
      { id: 'wiring', 'aria-labelledby': 'wiringTitle' },
      element('figcaption', {}, element('h3', { id: 'wiringTitle' }, wiringTitle)),
    );
    const svg = new DOMParser().parseFromString(guide.wiring, 'image/svg+xml').documentElement;
    if (svg.namespaceURI === 'http://www.w3.org/2000/svg') {
      for (const text of svg.querySelectorAll('title, desc, text')) text.textContent = t(text.textContent);
      // at its own size, as the scale drawing: scrolled sideways on a phone
      wiring.append(
        element('div', { class: 'svg', tabindex: 0, role: 'group', 'aria-labelledby': 'wiringTitle' }, document.importNode(svg, true)),
      );
    }
    const terms = element(
      'dl',
      { id: 'terms' },
      ...guide.terms.flatMap((e) => [element('dt', {}, t(e.term)), element('dd', {}, t(e.meaning))]),
    );
    // A list rather than a table: a long formula wraps on a phone.
    const table = element(
      'dl',
      {
        id: 'formulas',
        'aria-label': word({
          // TRANSLATORS: the name a screen reader gives the help's table of formulas: its three
          // column heads ("Result, Formula, Unit") one after the other.
          ...NC_('columns', '%1$s, %2$s, %3$s'),
          args: [{ text: resultColumn }, { text: formulaColumn }, { text: unitColumn }],
        }),
      },
      ...guide.formulas.flatMap((f) => [
        element('dt', {}, t(f.result)),
        element(
          'dd',
          {},
          // a formula with words in it is a message of its own
          number(t(f.formula)),
          // TRANSLATORS: after a formula in the help: %1$s is the word "Unit", %2$s the unit (e.g.
          // "pF"); keep the leading space or the language's own spacing.
          f.unit ? word({ id: N_(' (%1$s: %2$s)'), args: [{ text: unitColumn }, { text: f.unit }] }) : '',
        ),
      ]),
    );
    // TRANSLATORS: a button under the help: prints the help. A command, a few words.
    const print = element('button', { type: 'button', id: 'printHelp' }, word(NC_('button', 'Print the help')));
    // Hidden while closed as well: a closed disclosure's content keeps its boxes.
    const body = element(
      'div',
      { hidden: '' },
      element('h2', {}, stepsTitle),
      steps,
      wiring,
      element('h2', {}, fieldsTitle),
      list,
      element('h2', {}, termsTitle),
      terms,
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
        page.link.keep(dorvaneLanguageLink, linked);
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
    ready,
    t,
    word,
    // A field's or label's text as shown: the language's decimal mark.
    number,
    // What a person typed, for the model: the point.
    typed: mark === '.' ? (text) => text : (text) => text.replaceAll(mark, '.'),
    // The status line the model handed over ({line, advice}, or nothing to
    // clear it): the advice under it shown, the line worded.
    status(status) {
      showAdvice(status?.advice);
      return status ? word(status.line) : '';
    },
  };
})();
