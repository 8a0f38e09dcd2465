// Helpers every script of the page uses: the marks of a message, an element
// built with its attributes and children, and work held back until typing
// pauses. Run in the
// page's head ahead of the boot script, so each later script finds them on
// the page's global scope.
'use strict';
/* exported N_, NC_, dorvaneElement, dorvaneAfterPause */

// Marks of the page's own messages for the catalogs (xgettext's N_ and NC_):
// the English, and a message with its context; language.js words them.
const N_ = (text) => text;
const NC_ = (context, text) => ({ id: text, context });

// An element with its attributes and children; an attribute given as true is
// set empty, one given as false, null or undefined is left off.
function dorvaneElement(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes))
    if (value !== null && value !== undefined && value !== false) e.setAttribute(name, value === true ? '' : value);
  e.append(...children);
  return e;
}

// Work due once typing pauses for `ms`: a key only notes its time, and
// the one timer waits on while keys keep coming (no timer set per key).
// due() says whether it began the wait.
function dorvaneAfterPause(ms, run) {
  let timer = 0,
    last = 0;
  const check = () => {
    const idle = performance.now() - last;
    timer = idle < ms ? setTimeout(check, ms - idle) : 0;
    if (!timer) run();
  };
  return {
    due() {
      last = performance.now();
      if (timer) return false;
      timer = setTimeout(check, ms);
      return true;
    },
    // at once, if it is due
    now() {
      if (!timer) return;
      clearTimeout(timer);
      timer = 0;
      run();
    },
  };
}
