// The offline copy of the game: every file of one version in one cache, filled whole when the worker
// installs. The page is served from this version's cache only, so a start never mixes files of two versions.
// A new version installs beside the running one (its own cache, filled from the network) and waits; the next
// start tells it to take over, and it then drops every older cache. web/pack.py writes VERSION and FILES.
'use strict';
var VERSION = @VERSION@;
var FILES = @FILES@;
var CACHE = 'brickhaul-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's own cache: the files must be this version's, not an older copy it kept.
    return Promise.all(FILES.map(function (file) {
      return fetch(file, { cache: 'no-cache' }).then(function (response) {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return cache.put(file, response);
      });
    }));
  }).then(function () {
    // The first version has no page to disturb: it serves at once.
    if (!self.registration.active) return self.skipWaiting();
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) {
      return key.indexOf('brickhaul-') === 0 && key !== CACHE;
    }).map(function (key) { return caches.delete(key); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== location.origin) return;
  var scope = new URL(self.registration.scope);
  var path = url.pathname.substring(scope.pathname.length);
  // The page under any query (?level=8) is index.html.
  if (request.mode === 'navigate' || path === '') path = 'index.html';
  if (FILES.indexOf(path) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(path).then(function (kept) { return kept || fetch(request); });
  }));
});
