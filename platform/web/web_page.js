// The page side of the web backend, run before the program (Emscripten's
// --pre-js): the settings from the page's address, the queue of key and mouse
// events that PeekMessageA and the dialogs read, the music's position as
// heard, frames grabbed on request, and the page's state for whoever watches
// it (window.quiradel). The site's files are web_files.js's, the sounds
// web_music.js's.
//
// Address options: ?clock=virtual&fps=N (the clock moves one frame per swap, as
// the capture's does), &grab=MS,MS,... (demo times, after the music started, at
// which a frame is kept), &yield=timeout (do not wait for the display's frames).
'use strict';

var quiradel = {
  status: 'loading',      // loading, dialog, playing, box, ended
  exitCode: null,
  boxes: [],              // every message box: {caption, text, demoTime}
  music: null,            // {name, duration, whole, available, startedAt, contextState, clock}
  frames: {},             // demo time -> {width, height, rgba (base64)}
  controls: [],           // the open dialog's or box's controls: {text, x, y, width, height} on its canvas
  swaps: 0,
  settings: {clock: 'real', fps: 60, grab: [], yieldTo: 'frame', timeSwaps: false},
  swapLog: [],            // the latest swaps after the music started: demo time and the audio clock then
  swapTimes: [],          // with &time=swaps: demo time and page time of every swap, in turn
  events: [],             // {kind (keyDown, keyUp, mouseDown, mouseMove, mouseUp, lostFocus), key, x, y, shift, alt}
  files: [],              // the site's list of the demo's files: {name, url, packed, size}
  pictures: new Map(),    // the file's node and size ('node:size') -> {width, height, depth, rgba}
  sounds: new Map(),      // file name -> the longest decoding of it so far (AudioBuffer)
  audio: null,
  // Page times (ms): the dialog's showing, the latest click or key, the first
  // frame after the music started, the first call for each part's pictures.
  timing: {pageStart: performance.now(), dialogShown: null, lastGesture: null, firstFrame: null, partAsked: []},
};
window.quiradel = quiradel;

(function readSettings() {
  var q = new URLSearchParams(window.location.search);
  if (q.get('clock') === 'virtual') quiradel.settings.clock = 'virtual';
  if (q.get('fps')) quiradel.settings.fps = Math.max(1, parseInt(q.get('fps'), 10) || 60);
  if (q.get('grab')) quiradel.settings.grab = q.get('grab').split(',').map(Number);
  if (q.get('yield') === 'timeout') quiradel.settings.yieldTo = 'timeout';
  if (q.get('time') === 'swaps') quiradel.settings.timeSwaps = true;
})();

// What keeps the demo from playing here, on the page (index.html's say_problem).
quiradel.problems = [];
quiradel.problem = function (text) {
  quiradel.problems.push(text);
  if (window.say_problem) window.say_problem(text);
  else console.error('quiradel: ' + text);
};
quiradel.hasWebGL = (function () {
  try {
    return !!document.createElement('canvas').getContext('webgl');
  } catch (e) {
    return false;
  }
})();
if (!quiradel.hasWebGL)
  quiradel.problem('This browser gives no WebGL (or has it turned off), and the demo draws with it.');
if (!(window.AudioContext || window.webkitAudioContext))
  quiradel.problem('This browser has no Web Audio, so the demo cannot play its music.');
// A file of the site that does not arrive stops the program before it starts:
// Emscripten's loaders throw where nobody catches it.
window.addEventListener('error', function (e) {
  if (quiradel.status !== 'loading') return;
  var text = String(e.message || e.error || '');
  var file = /quiradel\.wasm/.exec(text);
  quiradel.problem(file ? 'The demo could not be loaded: the site\'s file ' + file[0] + ' could not be fetched.'
                        : 'The demo could not be loaded: ' + text);
});

// The demo's canvas in the page at its own size, or scaled down at its own
// shape (4:3) where the page is smaller; fullscreen scales it by itself.
quiradel.fitStage = function () {
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  if (document.fullscreenElement || stage.classList.contains('full')) return;
  var scale = Math.min(1, window.innerWidth / canvas.width, window.innerHeight / canvas.height);
  stage.style.width = Math.floor(canvas.width * scale) + 'px';
  stage.style.height = Math.floor(canvas.height * scale) + 'px';
};
window.addEventListener('resize', function () { quiradel.fitStage(); });

// The next turn of the event loop, without the clamping of nested timeouts.
quiradel.soon = (function () {
  var channel = new MessageChannel();
  var waiting = [];
  channel.port1.onmessage = function () { var f = waiting.shift(); if (f) f(); };
  return function (f) { waiting.push(f); channel.port2.postMessage(0); };
})();

quiradel.fnv = function (bytes) {
  var h = 0x811c9dc5;
  for (var i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193);
  return (h >>> 0) + ':' + bytes.length;
};

// Every gesture may be the one that lets the music play.
quiradel.wakeAudio = function () {
  quiradel.timing.lastGesture = performance.now();
  if (quiradel.audio && quiradel.audio.state !== 'running') quiradel.audio.resume();
};

(function listen() {
  var push = function (e) { quiradel.events.push(e); };
  document.addEventListener('keydown', function (e) {
    quiradel.wakeAudio();
    push({kind: 'keyDown', key: e.keyCode, x: 0, y: 0, shift: e.shiftKey, alt: e.altKey});
    if (e.keyCode === 9 || e.keyCode === 32 || (e.keyCode >= 37 && e.keyCode <= 40) || e.altKey)
      e.preventDefault();
  });
  document.addEventListener('keyup', function (e) {
    push({kind: 'keyUp', key: e.keyCode, x: 0, y: 0, shift: e.shiftKey, alt: e.altKey});
  });
  var at = function (e) {
    var c = document.getElementById('dialog');
    var r = c.getBoundingClientRect();
    return {x: Math.floor((e.clientX - r.left) * c.width / r.width),
            y: Math.floor((e.clientY - r.top) * c.height / r.height)};
  };
  var attach = function () {
    var c = document.getElementById('dialog');
    c.addEventListener('mousedown', function (e) {
      quiradel.wakeAudio();
      var p = at(e); push({kind: 'mouseDown', key: 0, x: p.x, y: p.y}); e.preventDefault();
    });
    c.addEventListener('mousemove', function (e) { var p = at(e); push({kind: 'mouseMove', key: 0, x: p.x, y: p.y}); });
    c.addEventListener('mouseup', function (e) { var p = at(e); push({kind: 'mouseUp', key: 0, x: p.x, y: p.y}); });
  };
  if (document.getElementById('dialog')) attach();
  else window.addEventListener('DOMContentLoaded', attach);
  window.addEventListener('blur', function () { push({kind: 'lostFocus', key: 0, x: 0, y: 0}); });
  // Leaving the fullscreen that the demo asked for, by the browser's own
  // Escape, is the demo's Escape.
  document.addEventListener('fullscreenchange', function () {
    if (document.fullscreenElement || !quiradel.wantsFullscreen) return;
    quiradel.wantsFullscreen = false;
    document.getElementById('stage').classList.remove('full');
    push({kind: 'keyDown', key: 27, x: 0, y: 0, shift: false, alt: false});
  });
})();

// The progress of the download, on the page while it lasts.
quiradel.progress = function (done, total) {
  var box = document.getElementById('loading');
  if (!box) return;
  box.style.display = done < total ? 'block' : 'none';
  document.getElementById('loading-bar').max = total;
  document.getElementById('loading-bar').value = done;
  var mb = function (n) { return (n / 1048576).toFixed(1); };
  document.getElementById('loading-bytes').textContent = mb(done) + ' of ' + mb(total) + ' MB';
};

// The music's position as heard, in ms from its first sample: the audio
// context's output timestamp (the sample at the output device) brought
// forward to now, and never later than its current time less its latencies;
// where the browser gives no timestamp yet, that current time less latencies.
// null before the sound starts; Infinity once it has played to its end.
// Brought forward by a few ms at most, so that a context that stalls or is
// suspended stops the picture with the sound, as does a sound that has played
// all of its file that has come.
quiradel.heardMs = function () {
  var m = quiradel.music, a = quiradel.audio;
  if (!m || m.startedAt === null) return null;
  // What the context has rendered less what it says is still on its way out.
  var t = a.currentTime - (a.outputLatency || 0) - (a.baseLatency || 0);
  var stamp = a.getOutputTimestamp ? a.getOutputTimestamp() : null;
  if (stamp && stamp.performanceTime > 0) {
    var ahead = a.state === 'running' ? performance.now() - stamp.performanceTime : 0;
    // Firefox's timestamp, brought forward, is the current time itself (its
    // output latency left out): the sound is heard no sooner than either says.
    t = Math.min(t, stamp.contextTime + Math.min(Math.max(ahead, 0), 40) / 1000);
  }
  var heard = (t - m.startedAt) * 1000;
  if (m.whole && heard >= m.duration * 1000) return Infinity;
  // Only as far as has come: there the sound waits for the rest (web_music.js).
  if (!m.whole) heard = Math.min(heard, m.available * 1000);
  return Math.max(heard, 0);
};

quiradel.grab = function (demoTime) {
  var canvas = document.getElementById('screen');
  var gl = quiradel.gl;
  var w = canvas.width, h = canvas.height;
  var rgba = new Uint8Array(w * h * 4);
  gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
  var s = '';
  for (var i = 0; i < rgba.length; i += 0x8000)
    s += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
  quiradel.frames[demoTime] = {width: w, height: h, rgba: btoa(s)};
};

quiradel.ended = function (code) {
  if (quiradel.status === 'ended') return;
  quiradel.status = 'ended';
  quiradel.exitCode = code;
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  document.getElementById('stage').style.display = 'none';
  document.getElementById('dialog').style.display = 'none';
  var note = document.getElementById('note');
  note.textContent = code === 0 ? 'The demo has ended.' : 'The demo has ended with an error.';
  note.style.display = 'block';
  document.title = 'quiradel (ended)';
  if (quiradel.audio) quiradel.audio.close();
};
