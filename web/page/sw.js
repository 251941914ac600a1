// The service worker: keeps this build's files so the game starts with no network after the
// first visit. Each build has its own cache, named by the hash of everything it serves; the
// caches of older builds go when this one takes over.
'use strict';
const kBuild = '@BUILD_ID@';
const kCache = 'resortera-' + kBuild;
const kFiles = [
  './', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest',
  'resortera.js', 'resortera.wasm', 'resortera.data',
  'icons/icon-128.png', 'icons/icon-256.png', 'icons/icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('resortera-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files come from the cache (the page's address with any parameters is the
// page); anything else, a test's script for one, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then((hit) => hit || fetch(request))));
});
