// The demo's files, streamed from the site as the demo needs them (run before
// the program, after web_page.js). The site's list (files.json) names them
// with their unpacked sizes. The music comes first, from the moment the page
// starts: the demo opens it before its dialog. The pictures wait for the
// demo's plan, which the dialog hands over (quiradel.planPictures): the first
// part's then, during the dialog, and each later part's once everything the
// part before needs is there, so that the earlier ones are never slowed by
// the later ones. A file the demo asks for before its turn goes first.
// Each file is unpacked on the way where the site packed it
// (DecompressionStream), written into the program's file system at its name
// once whole, and decoded by the browser: a picture to its exact bytes
// (web_pictures.js), the music as it arrives (web_music.js). A file that does not
// arrive is left out: the demo then finds no file there, as it would natively.
// While the demo waits for files, or the next part's are still coming during
// the dialog, the page shows their progress.
'use strict';

(function () {
  var lanes = 4;          // fetches at once (a browser keeps 6 connections a host)
  var running = 0;
  var entries = [];       // {f, stage, order, urgent, state, received, ready, settle}
  var byName = new Map();
  var planned = false;    // the demo's plan has come: pictures may be fetched
  var needStage = 0;      // the latest stage the demo needs now (the dialog: the first part's)
  var fsReady = null;
  var fsReadyResolve;
  fsReady = new Promise(function (resolve) { fsReadyResolve = resolve; });
  quiradel.fileSystemReady = function () { fsReadyResolve(); };

  var unfinished = function (e) { return e.state === 'queued' || e.state === 'coming'; };

  // What the page shows: the bytes of every file of the stages needed now
  // (and of any file the demo waits for), while one of them is still coming.
  var showProgress = function () {
    var done = 0, total = 0, coming = false;
    entries.forEach(function (e) {
      if (e.stage > needStage && !e.urgent) return;
      total += e.f.size;
      done += e.state === 'queued' ? 0 : e.state === 'coming' ? Math.min(e.received, e.f.size) : e.f.size;
      if (unfinished(e)) coming = true;
    });
    quiradel.progress(coming ? done : total, total);
  };

  // The next file to fetch: a file waited for first, then by stage and by the
  // plan's order; a later stage only once the earlier ones are all there.
  var nextEntry = function () {
    var best = null, lowest = Infinity;
    entries.forEach(function (e) {
      if (unfinished(e) && e.stage < lowest) lowest = e.stage;
    });
    entries.forEach(function (e) {
      if (e.state !== 'queued') return;
      if (!e.urgent && (e.stage > lowest || (!planned && !e.sound))) return;
      if (!best || (e.urgent && !best.urgent) ||
          (e.urgent === best.urgent && (e.stage < best.stage || (e.stage === best.stage && e.order < best.order))))
        best = e;
    });
    return best;
  };

  var pump = function () {
    for (var e = running < lanes && nextEntry(); e; e = running < lanes && nextEntry()) {
      running++;
      fetchOne(e).then(function () {
        running--;
        showProgress();
        pump();
      });
    }
  };

  var arrived = function (e, bytes) {
    return fsReady.then(function () {
      var dir = e.f.name.slice(0, e.f.name.lastIndexOf('/'));
      if (dir) FS.mkdirTree(dir);
      FS.writeFile(e.f.name, bytes);
      if (e.sound) return quiradel.soundArrived(e.f.name, bytes);
      return /\.png$/i.test(e.f.name) ? quiradel.decodePicture(e.f.name, bytes) : null;
    });
  };

  // Each file's part, and when it was asked for and when it was there (page
  // times), for whoever watches the page.
  quiradel.arrivals = [];
  var fetchOne = function (e) {
    e.state = 'coming';
    var note = {name: e.f.name, stage: e.sound ? 'music' : e.stage, asked: performance.now(), there: null};
    quiradel.arrivals.push(note);
    return fetch(e.f.url).then(function (response) {
      if (!response.ok) throw new Error(response.status);
      var body = e.f.packed ? response.body.pipeThrough(new DecompressionStream('gzip')) : response.body;
      var reader = body.getReader();
      var chunks = [];
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          e.received += step.value.length;
          showProgress();
          if (e.sound) quiradel.soundArriving(e.f.name, chunks, e.received, e.f.size);
          return pump();
        });
      };
      return pump().then(function () {
        var bytes = new Uint8Array(e.received), at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        return arrived(e, bytes);
      });
    }).then(function () {
      e.state = 'there';
      note.there = performance.now();
    }, function (why) {
      e.state = 'failed';
      console.error('quiradel: the site\'s file ' + e.f.url + ' did not arrive (' + why + ')');
      if (e.sound) quiradel.soundFailed(e.f.name);
    }).then(function () { e.settle(); });
  };

  // Fetches the site's list, and the music at once. Resolves once the list is there.
  quiradel.loadFiles = function () {
    if (typeof DecompressionStream === 'undefined')
      return Promise.reject(new Error('this browser cannot unpack the site\'s files (no DecompressionStream).'));
    var listFailed = function () { throw new Error('the site\'s file files.json could not be fetched.'); };
    return fetch('files.json').then(function (response) {
      if (!response.ok) listFailed();
      return response.json();
    }, listFailed).then(function (list) {
      quiradel.files = list;
      list.forEach(function (f, i) {
        var e = {f: f, stage: Infinity, order: list.length + i, urgent: false, state: 'queued',
                 received: 0, sound: /\.(mp3|wav)$/i.test(f.name)};
        if (e.sound) { e.stage = 0; e.order = -1; }
        e.ready = new Promise(function (resolve) { e.settle = resolve; });
        entries.push(e);
        byName.set(f.name, e);
      });
      quiradel.allFiles = Promise.all(entries.map(function (e) { return e.ready; }));
      showProgress();
      pump();
    });
  };

  // The demo's pictures by part (each part's list in the order its init asks
  // for them), from the dialog; pictures of no part come after them all.
  quiradel.planPictures = function (stages) {
    var order = 0;
    stages.forEach(function (names, stage) {
      names.forEach(function (name) {
        var e = byName.get(name.charAt(0) === '/' ? name : '/' + name);
        if (!e || e.sound) return;
        e.stage = stage;
        e.order = order++;
      });
    });
    planned = true;
    showProgress();
    pump();
  };

  var entryOf = function (name) {
    return byName.get(name.charAt(0) === '/' ? name : '/' + name);
  };

  // Resolves once that file is there (written and decoded) or did not come;
  // at once for a name the site does not list. The demo waits here: the file
  // goes first if it is not coming yet, and its part's progress is shown.
  quiradel.fileReady = function (name) {
    var e = entryOf(name);
    if (!e) return Promise.resolve();
    var asked = quiradel.timing.partAsked;
    if (e.stage !== Infinity && !e.sound && asked[e.stage] === undefined) asked[e.stage] = performance.now();
    if (unfinished(e)) {
      if (e.stage !== Infinity && e.stage > needStage) needStage = e.stage;
      if (e.state === 'queued') e.urgent = true;
      showProgress();
      pump();
    }
    return e.ready;
  };
  quiradel.fileState = function (name) {
    var e = entryOf(name);
    return e ? e.state : 'unlisted';
  };
  quiradel.allFiles = Promise.resolve();
})();
