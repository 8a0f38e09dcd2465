// Starts the model while the page is still being read: its code is in the
// head, so the module is compiled and running by the time the sheet's markup
// has been parsed, and the labels are filled before the page first renders.
'use strict';

window.dorvaneModel = (() => {
  // The module's code is in the page; handing it over spares a fetch.
  const base64 = document.getElementById('dorvane-wasm').textContent.trim();
  const wasmBinary = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  return DorvaneModel({
    // Compiled at once rather than in a background task: the module is small.
    instantiateWasm(imports, receive) {
      receive(new WebAssembly.Instance(new WebAssembly.Module(wasmBinary), imports));
      return {};
    },
  });
})();
