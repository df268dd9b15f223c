// How the page starts the program (run before it, the last of the page's
// scripts): the audio context and the site's files at once, the program once
// its list of files and the dialog's face are there, and its end on the page.
'use strict';

// The audio context from the start, so that the music is decoded as it comes.
(function () {
  var AC = window.AudioContext || window.webkitAudioContext;
  quiradel.audio = AC ? new AC() : null;
})();
// The site's files from the start, side by side with the program's code.
quiradel.listed = quiradel.loadFiles().catch(function (e) {
  quiradel.problem('The demo could not be loaded: ' + e.message);
  return new Promise(function () {});
});

// Module is the one that Emscripten's file packager made before this runs:
// settings go onto it, never a new object in its place.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  quiradel.fileSystemReady();
  // The program starts once the list of its files and the dialog's face are
  // there; the files come while it runs (web_files.js).
  Module.addRunDependency('files');
  quiradel.listed.then(function () { Module.removeRunDependency('files'); });
  Module.addRunDependency('font');
  document.fonts.load('11px quiradel-dialog').finally(function () { Module.removeRunDependency('font'); });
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
