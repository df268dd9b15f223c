// The site's PNG pictures decoded by the browser to their exact bytes (run
// before the program, after web_files.js): WebGL uploads the browser's bitmap
// with no premultiplied alpha and no colour conversion, and reads it back from
// a framebuffer. This is done in a worker of its own where the browser gives
// WebGL there (OffscreenCanvas), so that a large picture arriving while a part
// plays does not hold up its frames; on the page where it does not.
// quiradel.pictureDecoder says which ('worker' or 'page') for whoever watches.
'use strict';

(function () {
  // The bitmap's pixels, top row first, four bytes each. In the page and in
  // the worker alike (its source, and bitmapOf's, go into the worker's).
  function readBack(gl, bitmap) {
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
    return {width: w, height: h, rgba: rgba};
  }

  // The file's bytes as the browser's bitmap, its samples as they are. In the
  // page and in the worker alike.
  function bitmapOf(bytes) {
    return createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                             {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
  }

  // Resolves to {width, height, rgba}, or null for a file the browser does
  // not read as a picture.
  function decodeHere(bytes) {
    quiradel.pictureDecoder = 'page';
    if (!quiradel.decodingGL)
      quiradel.decodingGL = document.createElement('canvas').getContext('webgl', {premultipliedAlpha: false});
    return bitmapOf(bytes)
      .then(function (bitmap) { return readBack(quiradel.decodingGL, bitmap); }, function () { return null; });
  }

  // The worker: each message a file's bytes; each answer its picture, or
  // refused (not a picture), or unable (no WebGL here: the page decodes it).
  function workerMain() {
    var gl = null;
    try {
      gl = new OffscreenCanvas(1, 1).getContext('webgl', {premultipliedAlpha: false});
    } catch (e) { /* no WebGL in workers */ }
    self.onmessage = function (message) {
      var id = message.data.id;
      if (!gl) {
        self.postMessage({id: id, unable: true});
        return;
      }
      bitmapOf(message.data.bytes)
        .then(function (bitmap) {
          var p = readBack(gl, bitmap);
          self.postMessage({id: id, picture: p}, [p.rgba.buffer]);
        }, function () { self.postMessage({id: id, refused: true}); });
    };
  }

  var worker = null;      // null: not tried yet; false: none
  var waiting = new Map();
  var nextId = 0;
  function theWorker() {
    if (worker !== null) return worker;
    worker = false;
    if (typeof OffscreenCanvas === 'undefined' || typeof Worker === 'undefined') return worker;
    try {
      var source = readBack.toString() + '\n' + bitmapOf.toString() + '\n(' + workerMain.toString() + ')();\n';
      worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
    } catch (e) {
      return (worker = false);
    }
    worker.onmessage = function (message) {
      var d = message.data;
      var job = waiting.get(d.id);
      waiting.delete(d.id);
      if (d.unable) {
        worker = false;
        decodeHere(job.bytes).then(job.resolve);
      } else {
        quiradel.pictureDecoder = 'worker';
        job.resolve(d.refused ? null : d.picture);
      }
    };
    worker.onerror = function () {
      // A worker that cannot run: the page decodes what it was given.
      worker = false;
      waiting.forEach(function (job) { decodeHere(job.bytes).then(job.resolve); });
      waiting.clear();
    };
    return worker;
  }

  function decode(bytes) {
    var w = theWorker();
    if (!w) return decodeHere(bytes);
    return new Promise(function (resolve) {
      var id = nextId++;
      waiting.set(id, {bytes: bytes, resolve: resolve});
      w.postMessage({id: id, bytes: bytes});
    });
  }

  // A PNG picture to its exact bytes, kept under the file (its node in the
  // program's file system and its size, as the program's fstat gives them);
  // a file that the browser does not read as a picture is left out (pngBind
  // fails on it). With no WebGL nothing is drawn: the demo says so when it
  // makes its context.
  quiradel.decodePicture = function (name, bytes) {
    if (!quiradel.hasWebGL) return Promise.resolve();
    var file = FS.stat(name);
    var key = file.ino + ':' + file.size;
    // The depth of the file's samples, from its header.
    var depth = bytes.length > 24 ? bytes[24] : 8;
    return decode(bytes).then(function (p) {
      if (p) quiradel.pictures.set(key, {width: p.width, height: p.height, depth: depth, rgba: p.rgba});
    });
  };
})();
