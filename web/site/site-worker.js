// The installed page's worker: keeps the files the page needs in a cache
// named after this build, so the page opens and computes with no network
// once it has been visited. site.py writes the build's name and files in.
'use strict';

const build = '@BUILD@';
const files = @FILES@;
const cachePrefix = 'dorvane-';
const cacheName = cachePrefix + build;
// A network that has not answered the page by then is taken for none: the
// cached page opens rather than a blank screen on a weak signal.
const networkPatience = 4000;

self.addEventListener('install', (event) => {
  // The files of this build, fetched past the browser's own cache, so the
  // cache holds exactly what the host serves now.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // An older build's cache is of no more use.
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(cachePrefix) && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

const pageUrl = new URL('./', self.registration.scope).href;
const indexUrl = new URL('index.html', self.registration.scope).href;

// The page from the network while there is one, so a new build shows on the
// first visit after it is put up; from this build's cache when there is none.
async function page(request) {
  const cache = await caches.open(cacheName);
  const cached = () => cache.match(indexUrl);
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), networkPatience); });
  const fromNetwork = fetch(request);
  try {
    const response = await Promise.race([fromNetwork, late]);
    if (response?.ok) return response;
    return (await cached()) ?? response ?? fromNetwork;
  } catch {
    return (await cached()) ?? Response.error();
  } finally {
    clearTimeout(timer);
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (request.mode === 'navigate' && (url.href === pageUrl || url.href === indexUrl)) {
    event.respondWith(page(request));
    return;
  }
  // The manifest and the icons: this build's, cached.
  if (url.origin === self.location.origin) {
    event.respondWith(caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit ?? fetch(request)));
  }
});
