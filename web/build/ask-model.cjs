// What the page's build needs of the built model, asked of it in one run:
// the sheet's layout the page is laid out from, the default design's texts
// and the fields' explanations the page is built with, and the texts beyond
// the layout that the page shows, for the catalogs. Each is asked of a
// freshly reset model, as the page itself would find it. Written as JSON to
// the file named, else to stdout.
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
  // Each field's explanation in its parts, by field index: the page is built
  // with every one of them in place, so their room is there from the first
  // frame.
  const help = Array.from({ length: layout.fields.length }, (_, i) => parsed(M._dv_field_help(i)));

  // The reports, the band table's and rough figures' captions, and the
  // power entry's refusal and caption.
  M._dv_reset();
  M._dv_start_up();
  const shown = {
    texts: parsed(M._dv_texts()),
    bands: parsed(M._dv_band_table()),
    stress: parsed(M.ccall('dv_stress', 'number', ['string'], ['100'])),
    refused: parsed(M.ccall('dv_stress', 'number', ['string'], ['0'])),
    power: str(M._dv_power_caption()),
  };

  const answers = JSON.stringify({ layout, design, help, shown });
  if (out) fs.writeFileSync(out, answers);
  else process.stdout.write(answers);
});
