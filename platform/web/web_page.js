// The page side of the web backend, run before the program (Emscripten's
// --pre-js): the settings from the page's address, the queue of key and mouse
// events that PeekMessageA and the dialogs read, the pictures decoded by the
// browser before the program starts (exact bytes: WebGL uploads with no
// premultiplied alpha and no colour conversion, read back from a framebuffer),
// the music decoded by Web Audio, frames grabbed on request, and the page's
// state for whoever watches it (window.quiradel).
//
// Address options: ?clock=virtual&fps=N (the clock moves one frame per swap, as
// the capture's does), &grab=MS,MS,... (demo times, after the music started, at
// which a frame is kept), &yield=timeout (do not wait for the display's frames).
'use strict';

var quiradel = {
  status: 'loading',      // loading, dialog, playing, box, ended
  exitCode: null,
  boxes: [],              // every message box: {caption, text, demoTime}
  music: null,            // {name, duration, startedAt, contextState, demoTime}
  frames: {},             // demo time -> {width, height, rgba (base64)}
  controls: [],           // the open dialog's or box's controls: {text, x, y, width, height} on its canvas
  swaps: 0,
  settings: {clock: 'real', fps: 60, grab: [], yieldTo: 'frame', timeSwaps: false},
  swapLog: [],            // the latest swaps after the music started: demo time and the audio clock then
  swapTimes: [],          // with &time=swaps: demo time and page time of every swap, in turn
  events: [],             // {kind (keyDown, keyUp, mouseDown, mouseMove, mouseUp, lostFocus), key, x, y, shift, alt}
  files: [],              // the site's list of the demo's files: {name, url, packed, size}
  pictures: new Map(),    // fnv-1a of the file's bytes -> {width, height, depth, rgba}
  sounds: new Map(),      // file name -> AudioBuffer
  audio: null,
  timing: {pageStart: performance.now(), dialogShown: null},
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

// The demo's files by the site's list (files.json): fetched a few at a time in
// the order the demo wants them (the music first: it is opened before the
// dialog), each written into the program's file system at its name as it
// arrives, the packed ones unpacked on the way (DecompressionStream), then
// decoded by the browser (pictures and sounds). A file that does not arrive
// is left out: the demo then finds no file there, as it would natively.
// Resolves once the list is there; quiradel.fileReady(name) and
// quiradel.allFiles tell when files are.
quiradel.loadFiles = function () {
  if (typeof DecompressionStream === 'undefined')
    return Promise.reject(new Error('this browser cannot unpack the site\'s files (no DecompressionStream).'));
  var listFailed = function () { throw new Error('the site\'s file files.json could not be fetched.'); };
  return fetch('files.json').then(function (response) {
    if (!response.ok) listFailed();
    return response.json();
  }, listFailed).then(function (list) {
    list.sort(function (a, b) { return /\.mp3$/.test(b.name) - /\.mp3$/.test(a.name); });
    quiradel.files = list;
    var total = 0, done = 0;
    list.forEach(function (f) { total += f.size; });
    quiradel.progress(0, total);
    var ready = {};
    var settle = {};
    list.forEach(function (f) {
      ready[f.name] = new Promise(function (resolve) { settle[f.name] = resolve; });
    });
    var fetchOne = function (f) {
      return fetch(f.url).then(function (response) {
        if (!response.ok) throw new Error(response.status);
        var body = f.packed ? response.body.pipeThrough(new DecompressionStream('gzip')) : response.body;
        var reader = body.getReader();
        var chunks = [], length = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (step.done) return;
            chunks.push(step.value);
            length += step.value.length;
            done += step.value.length;
            quiradel.progress(done, total);
            return pump();
          });
        };
        return pump().then(function () {
          var bytes = new Uint8Array(length), at = 0;
          chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
          var dir = f.name.slice(0, f.name.lastIndexOf('/'));
          if (dir) FS.mkdirTree(dir);
          FS.writeFile(f.name, bytes);
          return quiradel.decode(f.name, bytes);
        });
      }).catch(function (e) {
        console.error('quiradel: the site\'s file ' + f.url + ' did not arrive (' + e + ')');
      }).then(function () { settle[f.name](); });
    };
    // A few at a time, so that the first files are not slowed by all the others.
    var next = 0;
    var lane = function () {
      if (next >= list.length) return Promise.resolve();
      return fetchOne(list[next++]).then(lane);
    };
    quiradel.fileReady = function (name) {
      var path = name.charAt(0) === '/' ? name : '/' + name;
      return ready[path] || Promise.resolve();
    };
    quiradel.allFiles = Promise.all([lane(), lane(), lane()]).then(function () {
      quiradel.progress(total, total);
    });
  });
};
quiradel.fileReady = function () { return Promise.resolve(); };
quiradel.allFiles = Promise.resolve();

// A file just arrived, decoded by the browser: a PNG picture to its exact
// bytes (WebGL uploads with no premultiplied alpha and no colour conversion,
// read back from a framebuffer), a sound by Web Audio.
quiradel.decode = function (path, bytes) {
  if (/\.png$/i.test(path)) {
    // With no WebGL nothing is drawn: the demo says so when it makes its context.
    if (!quiradel.hasWebGL) return Promise.resolve();
    if (!quiradel.decodingGL)
      quiradel.decodingGL = document.createElement('canvas').getContext('webgl', {premultipliedAlpha: false});
    var gl = quiradel.decodingGL;
    var blob = new Blob([bytes], {type: 'image/png'});
    return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
      .then(function (bitmap) {
        var w = bitmap.width, h = bitmap.height;
        var t = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, t);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
        gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
        var fb = gl.createFramebuffer();
        gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, t, 0);
        var rgba = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
        gl.deleteFramebuffer(fb);
        gl.deleteTexture(t);
        bitmap.close();
        // The depth of the file's samples, from its header.
        var depth = bytes.length > 24 ? bytes[24] : 8;
        quiradel.pictures.set(quiradel.fnv(bytes), {width: w, height: h, depth: depth, rgba: rgba});
      }, function () { /* not a picture the browser reads: pngBind fails on it */ });
  }
  if (/\.(mp3|wav)$/i.test(path)) {
    if (!quiradel.audio) return Promise.resolve();
    return quiradel.audio.decodeAudioData(bytes.slice().buffer).then(function (buffer) {
      quiradel.sounds.set(path, buffer);
    }, function (e) { console.warn('quiradel: ' + path + ' is no sound the browser decodes: ' + e); });
  }
  return Promise.resolve();
};

// The music's position as heard, in ms from its first sample: the audio
// context's output timestamp (the sample at the output device) brought
// forward to now, and never later than its current time less its latencies;
// where the browser gives no timestamp yet, that current time less latencies.
// null before the sound starts; Infinity once it has played to its end.
// Brought forward by a few ms at most, so that a context that stalls or is
// suspended stops the picture with the sound.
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
  if (heard >= m.duration * 1000) return Infinity;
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

// Module is the one that Emscripten's file packager made before this runs:
// settings go onto it, never a new object in its place.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var AC = window.AudioContext || window.webkitAudioContext;
  quiradel.audio = AC ? new AC() : null;
  // The program starts once the list of its files is there; the files come
  // while it runs (the music before the dialog, the pictures before the demo).
  Module.addRunDependency('files');
  quiradel.loadFiles().then(function () {
    Module.removeRunDependency('files');
  }, function (e) {
    quiradel.problem('The demo could not be loaded: ' + e.message);
  });
});
// main is started here, not by the runtime, so that its return after the
// waits (which unwind and rewind it) is seen: the page then shows the end.
Module.noInitialRun = true;
Module.onRuntimeInitialized = function () {
  ccall('main', 'number', ['number', 'number'], [0, 0], {async: true})
    .then(function (code) { quiradel.ended(code); }, function () { quiradel.ended(1); });
};
Module.onExit = function (code) { quiradel.ended(code); };
Module.onAbort = function (what) {
  if (quiradel.status === 'loading')
    quiradel.problem('The demo could not be loaded: ' + (/wasm/.test(String(what))
      ? 'the site\'s file quiradel.wasm could not be fetched.' : String(what)));
  quiradel.ended(1);
};
