// Lets a returning player play offline and start at once: one version of the page is kept whole
// (the page, the game and its first part when the worker installs, every later part as it
// arrives) and answers first, whatever the network does. A new version is found when the browser
// checks this script, which names every file of its version; it is kept whole in the background
// and takes over at the next launch, so a page never mixes two versions.
"use strict";
// Filled in when the site is put together: { version, start: [files], later: [files] }.
const SITE = { version: "unbuilt", start: [], later: [] };
const PREFIX = "vistaloom-";
const CACHE = PREFIX + SITE.version;
const FILES = new Set([...SITE.start, ...SITE.later]);

// A copy of `file` kept by an earlier version (hashed names are the same bytes), or nothing.
async function keptEarlier(file) {
  for (const name of await caches.keys()) {
    if (name === CACHE || !name.startsWith(PREFIX)) continue;
    const hit = await (await caches.open(name)).match(file, { ignoreVary: true });
    if (hit) return hit;
  }
  return undefined;
}

async function keep(cache, file, fetchIt) {
  if (await cache.match(file, { ignoreVary: true })) return;
  const earlier = await keptEarlier(file);
  if (earlier) return cache.put(file, earlier);
  // Files without a hash in their name may have changed: asked for afresh, not from the
  // browser's cache.
  if (fetchIt) return cache.add(new Request(file, { cache: /\.[0-9a-f]{10}\./.test(file) ? "default" : "no-cache" }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // All of the start or nothing: a worker that cannot keep it does not take over.
      await Promise.all(SITE.start.map((file) => keep(cache, file, true)));
      await Promise.all(SITE.later.map((file) => keep(cache, file, false)));
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== CACHE) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

// The file of this version an address names, or null.
function siteFile(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  if (request.mode === "navigate") return "./";
  const file = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  return FILES.has(file) ? file : null;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const file = request.method === "GET" ? siteFile(request) : null;
  if (!file) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const kept = await cache.match(file, { ignoreVary: true });
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok && file !== "./") cache.put(file, response.clone());
      return response;
    })(),
  );
});
