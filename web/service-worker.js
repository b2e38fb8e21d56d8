// Keeps the game in the browser's cache, so it starts without a network after the first visit.
// Everything is kept as it is first fetched, through this worker: the first visit downloads each file
// once, and the songs, fetched as the game first wants them, are kept as they come. Only the page and
// its manifest are fetched again at install (they came before the worker), for an offline start.
// build-web writes the build's own version below: a new build starts a new cache and drops the old.
const version = 'downbeat-@VERSION@';
const shell = ['downbeat.html', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(shell)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// What was fetched once comes from the cache; the rest from the network, kept as it arrives.
async function answer(request) {
  const cache = await caches.open(version);
  const hit = await cache.match(request, { ignoreSearch: true });
  if (hit) return hit;
  try {
    const response = await fetch(request);
    if (response.ok && response.status === 200 && new URL(request.url).origin === self.location.origin)
      await cache.put(request, response.clone());
    return response;
  } catch (error) {
    // Offline at an address not seen before: the page itself is there.
    const page = request.mode === 'navigate' && await cache.match('downbeat.html');
    if (page) return page;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(answer(event.request));
});
