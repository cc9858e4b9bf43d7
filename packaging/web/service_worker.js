// The page's service worker: every file of the page's origin that the page fetched once is kept
// and given from then on, the network only asked for what is not kept yet, so that the page runs
// offline after its first load (a sound bank fetched later is kept when it is). The page
// registers it as service_worker.js?build=BUILD: a new build is a new cache, and the caches of
// the builds before it go once it takes over. Kept answers keep their headers, the cross-origin
// isolation ones among them, so that a page loaded offline still runs its threads.
const build = new URL(self.location.href).searchParams.get('build') || 'unversioned';
const cacheName = 'pianino-' + build;
const prefix = 'pianino-';

// The page and what it needs before its first frame, so that one visit is enough.
const shell = ['./', 'index.html', 'pianino.js', 'pianino.wasm', 'pianino.worker.js',
               'pianino.data', 'manifest.webmanifest', 'pianino.svg'];

self.addEventListener('install', (event) => {
  // A missing file is left out (the page fetches it, or not, itself); its answer is read all the
  // same, since an unread one holds its connection.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(shell.map((file) => fetch(file)
      .then((answer) => (answer.ok ? cache.put(file, answer) : answer.arrayBuffer()))
      .catch(() => undefined))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(prefix) && name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The address a file is kept under: the page's own query (?script=...) names the same page.
function keyOf(request) {
  const url = new URL(request.url);
  if (request.mode === 'navigate') url.search = '';
  return url.href;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request);
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(key).then((kept) => {
    if (kept) return kept;
    return fetch(request).then((answer) => {
      if (answer.ok) cache.put(key, answer.clone());
      return answer;
    });
  })));
});
