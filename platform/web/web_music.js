// The demo's sounds as they arrive (run before the program, after
// web_files.js). Web Audio decodes only whole files, but an MP3's head
// decodes to the very samples that the whole file begins with: so the head
// is decoded as soon as a little has come, and again each time several times
// as much has, then the whole file; the sound can be opened once its head
// decodes and played long before its file is whole. A playing sound moves
// onto each longer decoding at the same sample, scheduled ahead on the audio
// clock; were it to play to the end of what has come, it waits there, and the
// demo's clock with it (heardMs), until more has.
'use strict';

(function () {
  var firstHead = 65536;    // about 2.7 s of the demo's music
  var streams = new Map();  // file name -> {buffer, whole, duration, decoding, nextAt, answer, answered}
  var lookahead = 0.1;      // s on the audio clock: a move onto a longer decoding is never late

  var streamOf = function (path) {
    var s = streams.get(path);
    if (!s) {
      s = {buffer: null, whole: false, duration: 0, decoding: false, nextAt: firstHead, answer: null};
      s.answered = new Promise(function (resolve) { s.tell = resolve; });
      s.say = function (what) { if (!s.answer) { s.answer = what; s.tell(what); } };
      streams.set(path, s);
    }
    return s;
  };

  // A longer decoding of the sound: kept, and the music moved onto it if it plays.
  var grew = function (path, s, buffer, fraction) {
    s.buffer = buffer;
    s.whole = fraction >= 1;
    s.duration = buffer.duration / fraction;
    quiradel.sounds.set(path, buffer);
    s.say('sound');
    moveOn(path, s);
  };

  // Part of the file has come (chunks, received bytes of size).
  quiradel.soundArriving = function (path, chunks, received, size) {
    var s = streamOf(path);
    if (!quiradel.audio || s.decoding || s.whole || received < s.nextAt || received >= size) return;
    var head = new Uint8Array(received), at = 0;
    chunks.forEach(function (c) { head.set(c, at); at += c.length; });
    s.decoding = true;
    s.nextAt = received * 4;
    quiradel.audio.decodeAudioData(head.buffer).then(function (buffer) {
      s.decoding = false;
      if (!s.whole) grew(path, s, buffer, received / size);
    }, function () { s.decoding = false; });
  };

  // The whole file has come.
  quiradel.soundArrived = function (path, bytes) {
    var s = streamOf(path);
    if (!quiradel.audio) {
      s.say('foreign');
      return Promise.resolve();
    }
    return quiradel.audio.decodeAudioData(bytes.slice().buffer).then(function (buffer) {
      grew(path, s, buffer, 1);
    }, function (e) {
      console.warn('quiradel: ' + path + ' is no sound the browser decodes: ' + e);
      s.say('foreign');
    });
  };

  quiradel.soundFailed = function (path) { streamOf(path).say('missing'); };

  // What opening the sound finds, once its head has decoded or the file has
  // failed: 'sound', 'missing' (not there, or not on the site's list) or
  // 'foreign' (no sound the browser decodes).
  quiradel.soundAnswer = function (path) {
    if (path.charAt(0) !== '/') path = '/' + path;
    if (quiradel.fileState(path) === 'unlisted') return Promise.resolve('missing');
    return streamOf(path).answered;
  };

  var sourceOf = function (buffer) {
    var source = quiradel.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(quiradel.audio.destination);
    return source;
  };

  // Plays the sound from its start once the audio context runs: a context
  // still suspended (the browser lets it run only after a gesture) is resumed
  // first, and the demo's clock waits for the sound meanwhile (web_clock.cpp).
  quiradel.playSound = function (path, demoClock) {
    var ctx = quiradel.audio, s = streamOf(path);
    var music = {name: path, duration: s.duration, whole: s.whole, available: 0, startedAt: null,
                 contextState: ctx.state, clock: demoClock, source: null};
    quiradel.music = music;
    var start = function () {
      music.source = sourceOf(s.buffer);
      music.source.start(0);
      music.startedAt = ctx.currentTime;
      music.available = s.buffer.duration;
      music.duration = s.duration;
      music.whole = s.whole;
      music.contextState = ctx.state;
    };
    if (ctx.state === 'running') start();
    else ctx.resume().then(start, function (e) { console.error('quiradel: the music cannot start: ' + e); });
  };

  // The playing music onto the longer decoding, at the very sample it plays
  // then; if it has played all it had, on from there.
  var moveOn = function (path, s) {
    var m = quiradel.music, ctx = quiradel.audio;
    if (!m || m.name !== path || m.startedAt === null || m.source.buffer === s.buffer) return;
    var at = ctx.currentTime + lookahead;
    var offset = at - m.startedAt;
    if (offset > m.available) {
      offset = m.available;
      m.startedAt = at - offset;
    }
    var source = sourceOf(s.buffer);
    source.start(at, offset);
    m.source.stop(at);
    m.source = source;
    m.available = s.buffer.duration;
    m.duration = s.duration;
    m.whole = s.whole;
  };
})();
