// bloomrun's service worker: after the first visit the game starts offline
// from its cache. Each build has its own cache (the build writes its id
// below); a new build is fetched on the next start and replaces the old one.
const BUILD = "@BUILD_ID@";
const CACHE = "bloomrun-" + BUILD;
const FILES = ["./", "index.html", "bloomrun.js", "bloomrun.wasm", "bloomrun.data", "manifest.webmanifest",
               "icon.svg", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, which may still hold the build before this one.
  const fresh = FILES.map((f) => new Request(f, { cache: "reload" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("bloomrun-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  // The page's test switches (?autopilot=1 …) are the same page.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
