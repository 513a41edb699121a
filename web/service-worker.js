// Lets a returning player play offline: the page, the game and its first part are kept when the
// worker installs, every later part as it arrives. The network comes first, so a new build is
// picked up as soon as it is served; the kept copy answers only when the network does not.
"use strict";
const CACHE = "vistaloom";
const FIRST = [
  "./",
  "index.html",
  "page.js",
  "page.css",
  "manifest.webmanifest",
  "icon-192.png",
  "icon-512.png",
  "vistaloom.js",
  "vistaloom.wasm",
  "content.json",
  "content-core.js",
  "content-core.data",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FIRST)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })),
  );
});
