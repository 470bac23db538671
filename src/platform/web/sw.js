// The service worker: keeps every file of the site so that the game starts and plays with no
// network. tools/web/make_site.py fills in the cache name (derived from the site's content)
// and the file list; a new build is a new worker, which replaces the old cache.
'use strict';

const CACHE_NAME = /*CACHE_NAME*/null;
const CACHED_FILES = /*CACHED_FILES*/null;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE_NAME);
    // A hashed name never changes, so the browser's HTTP cache (filled by the page's own
    // download) serves it; the page and the manifest are revalidated.
    const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;
    await cache.addAll(CACHED_FILES.map(
        (file) => new Request(file, { cache: hashed.test(file) ? 'default' : 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE_NAME) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE_NAME);
    // Every page of the site is the game's page.
    const key = request.mode === 'navigate' ? './' : request;
    const cached = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    return cached || fetch(request);
  })());
});
