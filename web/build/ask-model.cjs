// What the page's build needs of the built model, asked of it in one run:
// the sheet's layout the page is laid out from, and the default design's
// texts and the fields' explanations (as messages) the page is built with.
// Each is asked of a freshly reset model, as the page itself would find it.
// Written as JSON to the file named, else to stdout.
//
// usage: node ask-model.cjs dorvane-model.js [answers.json]
'use strict';
const fs = require('fs');
const path = require('path');

const [modelJs, out] = process.argv.slice(2);
const wasm = modelJs.replace(/\.js$/, '.wasm');
require(path.resolve(modelJs))({ wasmBinary: fs.readFileSync(wasm) }).then((M) => {
  const str = (ptr) => M.UTF8ToString(ptr);
  const parsed = (ptr) => JSON.parse(str(ptr));

  M._dv_reset();
  const layout = parsed(M._dv_layout());

  // What the page script shows for a link-less address: each field's and
  // label's text by sheet index, the tab's title, and whatever else opening
  // the design wrote.
  M._dv_reset();
  M.ccall('dv_open', null, ['string'], ['']);
  const written = str(M._dv_take_written());
  const texts = (n, of) => Array.from({ length: n }, (_, i) => str(of(i)));
  const design = {
    written,
    fields: texts(layout.fields.length, M._dv_field_text),
    labels: texts(layout.labels.length, M._dv_label_text),
    title: str(M._dv_title()),
    notice: str(M._dv_link_notice()),
  };
  // Each field's explanation as a message, by field index: the page is built
  // with every one of them in place, so their room is there from the first
  // frame.
  const help = Array.from({ length: layout.fields.length }, (_, i) => parsed(M._dv_field_help(i)));

  // The entries the second opinion's short lines stand beside, whose room
  // the sheet keeps from its first frame.
  const beside = parsed(M._dv_beside_entries());
  // Every line the page may add under a report: its room is kept too.
  const advice = parsed(M._dv_fault_advice_all());

  const answers = JSON.stringify({ layout, design, help, beside, advice });
  if (out) fs.writeFileSync(out, answers);
  else process.stdout.write(answers);
});
