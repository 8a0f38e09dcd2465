// Hands the page to its worker (site-worker.js) where the page is served
// from a host; a page opened from disk, or a browser without workers, runs
// as it does without one. Each visit asks the host for the worker again, so
// a new build's worker, and with it the new page, is cached at once.
'use strict';
if ('serviceWorker' in navigator && window.isSecureContext && location.protocol !== 'file:') {
  window.addEventListener('load', () => {
    navigator.serviceWorker
      .register('sw.js', { scope: './' })
      .then((registration) => navigator.onLine && registration.update())
      // no network for the check: the cached build stays
      .catch(() => {});
  });
}
