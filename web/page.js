// The page around the game: loading bar, WebGL2 check, "tap to start", the one tab that writes the save, the
// offline copy (sw.js), the text box the game asks with, and window.brickhaul for scripts.
(function () {
  'use strict';
  // Written by web/pack.py: the byte counts of the code and the data, for the loading bar.
  var SIZES = @SIZES@;
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var start = document.getElementById('start');
  var problem = document.getElementById('problem');
  var notice = document.getElementById('notice');

  function showProblem(text) {
    loading.hidden = true;
    start.hidden = true;
    problem.hidden = false;
    problem.textContent = text;
  }

  var notices = {};  // what the notice line says, by subject; the line shows the latest
  function setNotice(subject, text) {
    if (text) notices[subject] = text; else delete notices[subject];
    var all = Object.keys(notices).map(function (k) { return notices[k]; });
    notice.textContent = all.join(' ');
    notice.hidden = all.length === 0;
  }

  var api = {
    ready: false,           // level 1 (or the asked-for level) is up and drawn
    firstFrameMs: null,     // from the start of the page's navigation to that first frame
    started: false,         // the player tapped "tap to start"
    error: null,
    writer: null,           // true: this tab writes the save; false: another tab holds it
    loaded: { wasm: 0, data: 0 },  // bytes of each that have arrived
    barShown: [],           // every width the loading bar took, for tests
    command: function (line) { return Module.ccall('brickhaul_command', 'string', ['string'], [String(line)]); },
    aim: function (line) { return JSON.parse(Module.ccall('brickhaul_aim', 'string', ['string'], [String(line)])); },
    stats: function () { return JSON.parse(Module.ccall('brickhaul_frame_stats', 'string', [], [])); },
    audio: null,            // the page's AudioContext, made on the first tap
  };
  window.brickhaul = api;

  var probe = document.createElement('canvas');
  if (!window.WebAssembly || !probe.getContext('webgl2')) {
    showProblem('Brickhaul needs a browser with WebGL 2 and WebAssembly. ' +
                'Try a recent Chrome, Firefox or Safari, or switch on hardware acceleration.');
    return;
  }

  function showBytes() {
    var total = SIZES.wasm + SIZES.data;
    var done = Math.min(api.loaded.wasm, SIZES.wasm) + Math.min(api.loaded.data, SIZES.data);
    var width = total > 0 ? (100 * done / total) : 0;
    fill.style.width = width.toFixed(1) + '%';
    api.barShown.push(Math.round(width));
  }

  // A download whose bytes are counted as they arrive: the browser hands them on decoded, whatever encoding
  // the server used, so they add up to SIZES.
  function counted(url, which) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      var reader = response.body.getReader();
      var stream = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            api.loaded[which] += part.value.byteLength;
            showBytes();
            controller.enqueue(part.value);
          });
        },
      });
      return new Response(stream, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
    });
  }

  // The code compiles while it streams in; the data comes alongside, and the game's script runs once the
  // data is in (its loader takes it from here rather than fetching it again).
  var wasmModule = counted('brickhaul.wasm', 'wasm').then(function (response) {
    if (WebAssembly.compileStreaming && /application\/wasm/.test(response.headers.get('Content-Type'))) {
      return WebAssembly.compileStreaming(response);
    }
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  var data = counted('brickhaul.data', 'data').then(function (response) { return response.arrayBuffer(); });

  // The phone's safe-area insets, (left, bottom, right, top) in CSS pixels, for the game's layout: read again
  // when the page turns or resizes, and now and then (a browser may move them without either).
  var safeProbe = document.getElementById('safe');
  function readSafeInsets() {
    var style = getComputedStyle(safeProbe);
    Module.safeInsets = [style.paddingLeft, style.paddingBottom, style.paddingRight, style.paddingTop].map(
      function (v) { return parseFloat(v) || 0; });
  }

  // ?level=8&seed=2 become the options --level=8 --seed=2.
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, name) { args.push('--' + name + '=' + value); });

  var dataBuffer = null;
  window.Module = {
    safeInsets: [0, 0, 0, 0],
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '') || 'Loading…';
    },
    getPreloadedPackage: function () { var d = dataBuffer; dataBuffer = null; return d; },
    instantiateWasm: function (imports, done) {
      wasmModule.then(function (module) { return WebAssembly.instantiate(module, imports); })
        .then(function (instance) { done(instance); })
        .catch(function (e) { api.error = String(e); showProblem('Brickhaul could not start: ' + e); });
      return {};
    },
    // Whether another tab holds the save: the game then plays without writing it.
    saveHeldElsewhere: function () { return api.writer === false; },
    onGameEvent: function (name, detail) {
      if (name === 'first-frame') {
        api.firstFrameMs = performance.now();
        api.ready = true;
        fill.style.width = '100%';
        loading.hidden = true;
        if (!api.started) start.hidden = false;
        keepOffline();
      } else if (name === 'error') {
        api.error = detail;
        showProblem('Brickhaul could not start: ' + detail);
      } else if (name === 'storage') {
        setNotice('storage', detail === 'refused'
          ? 'The browser refused to keep your progress (its storage is full). Trying again…' : '');
      }
    },
    onAbort: function (what) { api.error = String(what); showProblem('Brickhaul stopped: ' + what); },
    // The game asks for a line of text (a save code): resolves with it, or with null when cancelled.
    askForText: function (prompt) { return ask(prompt); },
  };

  // One tab writes the save. A Web Lock is held for as long as the tab lives and the browser lets it go when
  // the tab closes or crashes, so no tab waits for a stale heartbeat. A second tab plays without saving and
  // queues for the lock; once it gets it, it starts again from the save the first one left.
  function takeSaveLock() {
    if (!navigator.locks || !navigator.locks.request) { api.writer = true; return Promise.resolve(); }
    return new Promise(function (answered) {
      var tries = 0;
      function attempt() {
        navigator.locks.request('brickhaul-save', { ifAvailable: true }, function (lock) {
          // Asked twice: a reload's new page may ask before the browser has let the old page's lock go.
          if (!lock && ++tries < 2) { setTimeout(attempt, 300); return null; }
          api.writer = !!lock;
          answered();
          if (lock) return new Promise(function () {});  // held until the tab goes
          setNotice('tab', 'Brickhaul is open in another tab: this one plays without saving until that one closes.');
          navigator.locks.request('brickhaul-save', function () {
            location.reload();
            return new Promise(function () {});
          });
          return null;
        }).catch(function () { api.writer = true; answered(); });
      }
      attempt();
    });
  }


  // Keeps this version of every file for offline starts, once the game is up (so that the copy never competes
  // with the first load). A new version waits, whole, until the next start, which then reloads into it.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (kept) { api.persisted = kept; });
    }
  }

  function switchToWaitingVersion() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return Promise.resolve(false);
    return navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) return false;
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      registration.waiting.postMessage('take-over');
      return true;
    }).catch(function () { return false; });
  }

  var asking = null;
  function ask(prompt) {
    var box = document.getElementById('ask');
    var form = box.querySelector('form');
    var input = document.getElementById('askText');
    document.getElementById('askPrompt').textContent = prompt;
    input.value = '';
    box.hidden = false;
    input.focus();
    if (asking) asking(null);
    return new Promise(function (resolve) {
      function finish(text) {
        box.hidden = true;
        form.onsubmit = null;
        form.querySelector('button[value=cancel]').onclick = null;
        asking = null;
        resolve(text);
      }
      asking = finish;
      form.onsubmit = function (e) { e.preventDefault(); finish(input.value); };
      form.querySelector('button[value=cancel]').onclick = function () { finish(null); };
    });
  }
  api.ask = { box: function () { return !document.getElementById('ask').hidden; } };

  // Browsers let sound start only from a tap: the first one opens the audio and lets the game have the taps.
  // A touch counts as the player's permission once it ends (touchend, then click), not when it goes down.
  function begin(e) {
    e.preventDefault();
    if (api.started) return;
    start.hidden = true;
    api.started = true;
    // iOS: the game's sound is the point of the page, so it plays with the ring/silent switch off too.
    try { if (navigator.audioSession) navigator.audioSession.type = 'playback'; } catch (err) {}
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context && !api.audio) {
      try {
        // The game mixes at 48 kHz; a browser that cannot run its context at that rate gets it resampled.
        try { api.audio = new Context({ sampleRate: 48000 }); } catch (err) { api.audio = new Context(); }
        api.audio.resume();
        if (typeof Module.startAudio === 'function') Module.startAudio(api.audio);
      } catch (err) {
        api.audio = null;
      }
    }
  }
  start.addEventListener('touchend', begin);
  start.addEventListener('click', begin);
  // A double tap never zooms, a pinch never scales the page (Safari ignores user-scalable=no).
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('touchmove', function (e) {
    if (e.target.tagName !== 'INPUT') e.preventDefault();
  }, { passive: false });

  readSafeInsets();
  window.addEventListener('resize', readSafeInsets);
  window.addEventListener('orientationchange', readSafeInsets);
  setInterval(readSafeInsets, 1000);

  // A phone may take the GPU from a page in the background. When the context comes back the game draws on
  // it again as it was; should that fail, the save (written when the page was hidden) is the way back.
  var canvasElement = document.getElementById('canvas');
  canvasElement.addEventListener('webglcontextlost', function (e) { e.preventDefault(); api.contextLost = true; });
  canvasElement.addEventListener('webglcontextrestored', function () {
    api.contextLost = false;
    if (!(Module._brickhaul_gl_restored && Module._brickhaul_gl_restored())) location.reload();
  });
  // Back from the back-forward cache: the audio context was suspended with the page.
  window.addEventListener('pageshow', function (e) {
    if (e.persisted && api.audio && api.audio.state !== 'running') api.audio.resume();
  });

  Promise.all([switchToWaitingVersion(), takeSaveLock()]).then(function (answers) {
    if (answers[0]) return;  // reloading into the new version
    return data.then(function (buffer) {
      dataBuffer = buffer;
      var script = document.createElement('script');
      script.src = 'brickhaul.js';
      script.onerror = function () { showProblem('Brickhaul could not be loaded. Check the connection and reload.'); };
      document.body.appendChild(script);
    });
  }).catch(function (e) {
    showProblem('Brickhaul could not be loaded (' + e.message + '). Check the connection and reload.');
  });
})();
