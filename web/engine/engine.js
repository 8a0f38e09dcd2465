// The second opinion's NEC-2 engine: Debian's nec2c compiled to
// WebAssembly. Loaded after the engine's module glue (DorvaneNec2c), in a
// worker of the page, so that no key ever waits for a NEC run.
'use strict';

// Runs one deck through nec2c and gives its exit status, its output file
// and what it wrote to its error stream. nec2c keeps its state in globals and
// ends on a refused deck by calling exit(), so every run gets an instance of
// its own of the compiled module: a refused deck leaves nothing behind.
function dorvaneNecRunner(factory, compiled) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  return (deck) => {
    const errors = [];
    const module = {
      print: () => {},
      printErr: (line) => errors.push(line),
      // exit() ends the run, never the worker
      quit: (status, toThrow) => {
        throw toThrow;
      },
      instantiateWasm(imports, receive) {
        receive(new WebAssembly.Instance(compiled, imports));
        return {};
      },
    };
    // Handed its instance at once, the factory has set the module up by
    // the time it returns; its promise is not needed.
    factory(module);
    const bytes = encoder.encode(deck);
    module.HEAPU8.set(bytes, module._dv_nec_deck(bytes.length));
    let status;
    try {
      status = module._dv_nec_run();
    } catch (e) {
      if (e?.name !== 'ExitStatus') throw e;
      status = e.status;
    }
    const at = module._dv_nec_output();
    const output = decoder.decode(module.HEAPU8.subarray(at, at + module._dv_nec_output_size()));
    return { status, output, errors: errors.join('\n') };
  };
}

// The page's side of the worker: { engine } hands it the module's bytes,
// then each { id, deck } is answered with { id, status, output, errors }.
if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  let run = null;
  self.onmessage = ({ data }) => {
    if (data.engine) {
      run = dorvaneNecRunner(DorvaneNec2c, new WebAssembly.Module(data.engine));
      return;
    }
    try {
      self.postMessage({ id: data.id, ...run(data.deck) });
    } catch (e) {
      self.postMessage({ id: data.id, status: -1, output: '', errors: `The engine failed: ${e?.message ?? e}` });
    }
  };
}
