"use strict";
// Keeps the whole page for a class without a network: every file that files.json lists is
// cached on the first visit, and each request is answered from the cache first. A new build
// (another version in files.json's name below) fills a new cache and drops the old one.
const version = "@PAGE_VERSION@";
const cacheName = "loopdemo-" + version;

async function fillCache() {
  const listed = await fetch("files.json", { cache: "no-cache" }).then((r) => r.json());
  const cache = await caches.open(cacheName);
  await cache.addAll(["./", ...listed.files.map((f) => f.name)]);
}

self.addEventListener("install", (event) => {
  event.waitUntil(fillCache().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("loopdemo-") && name !== cacheName)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The list of files is what tells the page about a new build: the network's first.
    if (new URL(request.url).pathname.endsWith("/files.json")) {
      try {
        return await fetch(request);
      } catch (e) {
        return (await cache.match(request, { ignoreSearch: true })) || Response.error();
      }
    }
    const cached = await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
