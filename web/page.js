// The page around the game: loading bar, WebGL2 check, "tap to start", and window.brickhaul for scripts.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var start = document.getElementById('start');
  var problem = document.getElementById('problem');

  function showProblem(text) {
    loading.hidden = true;
    start.hidden = true;
    problem.hidden = false;
    problem.textContent = text;
  }

  var api = {
    ready: false,           // level 1 (or the asked-for level) is up and drawn
    firstFrameMs: null,     // from the start of the page's navigation to that first frame
    started: false,         // the player tapped "tap to start"
    error: null,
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

  // ?level=8&seed=2 become the options --level=8 --seed=2.
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, name) { args.push('--' + name + '=' + value); });

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (12345/67890)" while the level files and the font arrive.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '') || 'Loading…';
    },
    onGameEvent: function (name, detail) {
      if (name === 'first-frame') {
        api.firstFrameMs = performance.now();
        api.ready = true;
        fill.style.width = '100%';
        loading.hidden = true;
        if (!api.started) start.hidden = false;
      } else if (name === 'error') {
        api.error = detail;
        showProblem('Brickhaul could not start: ' + detail);
      }
    },
    onAbort: function (what) { api.error = String(what); showProblem('Brickhaul stopped: ' + what); },
  };

  // Browsers let sound start only from a tap: the first one opens the audio and lets the game have the taps.
  // A touch counts as the player's permission once it ends (touchend, then click), not when it goes down.
  function begin(e) {
    e.preventDefault();
    if (api.started) return;
    start.hidden = true;
    api.started = true;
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

  // A phone may take the GPU from a page in the background. The save is written when the page is hidden, so
  // a fresh start from it is the safe way back.
  var canvasElement = document.getElementById('canvas');
  canvasElement.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });
  canvasElement.addEventListener('webglcontextrestored', function () { location.reload(); });

  var script = document.createElement('script');
  script.src = 'brickhaul.js';
  script.onerror = function () { showProblem('Brickhaul could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
