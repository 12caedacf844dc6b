"use strict";
// Keeps the whole page for a class without a network: every file that files.json lists is
// cached, and each request is answered from the cache first. A new build (another version in
// files.json's name below) fills a new cache and drops the old one.
//
// On a slow line nothing may come twice: the page registers this worker only once its window
// is up, and the worker takes what the page has just fetched from the browser's own HTTP cache,
// each file checked against its digest in files.json (a copy left there by another build does
// not pass). Only what the page did not fetch (the licences, the larger icons) and a file the
// HTTP cache does not hold come over the network, after the window is up.
const version = "@PAGE_VERSION@";
const cacheName = "loopdemo-" + version;

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The HTTP cache's copy of name if it is this build's, else null.
async function fromHttpCache(name, digest) {
  let response;
  try {
    response = await fetch(name, { cache: "only-if-cached", mode: "same-origin" });
  } catch (e) {
    return null;
  }
  return response.ok && (await sha256(response)) === digest ? response : null;
}

async function fromNetwork(name) {
  const response = await fetch(name, { cache: "no-cache" });
  if (!response.ok)
    throw new Error(name + ": " + response.status);
  return response;
}

// files.json of this worker's build: the one the page has just read, unless it is another's.
async function listOfThisBuild() {
  for (const mode of ["only-if-cached", "no-cache"]) {
    try {
      const response = await fetch("files.json", { cache: mode, mode: "same-origin" });
      const listed = response.ok ? await response.clone().json() : null;
      if (listed?.version === version)
        return { listed, response };
    } catch (e) {
      // not in the HTTP cache: from the network
    }
  }
  throw new Error("files.json is not of the build " + version);
}

async function fillCache() {
  const { listed, response } = await listOfThisBuild();
  const cache = await caches.open(cacheName);
  await cache.put("files.json", response);
  for (const file of listed.files) {
    if (file.name === "index.html") {
      // The page itself, asked for as the folder or by its name: one copy for both.
      const page = (await fromHttpCache("./", file.sha256)) ||
                   (await fromHttpCache("index.html", file.sha256)) || (await fromNetwork("./"));
      await cache.put("./", page.clone());
      await cache.put("index.html", page);
      continue;
    }
    await cache.put(file.name,
                    (await fromHttpCache(file.name, file.sha256)) || (await fromNetwork(file.name)));
  }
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
