// The page's service worker: it keeps every file of the site, so that the
// page starts and runs offline after the first visit. The build writes the
// site's version and file list in (site_files.js); a changed site is a
// changed worker, which the browser installs in the background: it fetches
// the new files, takes over and removes the cache of the old version.
const VERSION = '@SITE_VERSION@';
const FILES = ['@SITE_FILES@'];
const CACHE = 'isoworld-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('isoworld-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy when there is one (a query such as ?run=isoedit names the
// same file), else the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
