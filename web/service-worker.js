// Keeps the game in the browser's cache after the first visit, so it starts without a network.
// build-web writes the build's own version below: a new build replaces the old files at once.
const version = 'downbeat-@VERSION@';
const files = ['./', 'downbeat.html', 'downbeat.js', 'downbeat.wasm', 'downbeat.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first (it holds this very build); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
