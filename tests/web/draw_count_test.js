// The WebGL calls behind the demo's frames, in a browser: every call
// of the page's WebGL context counted per frame over the whole show, the
// counts printed per ten seconds of demo time, and the finale (its particles
// are one glBegin each, so one draw per glBegin made 76 draws and 315 calls a
// frame there) drawn in batches: at most 20 draws and 150 calls a frame. No
// call leaves a WebGL error.
//
//   node draw_count_test.js --site DIR [--browser chromium|firefox]
'use strict';

const {check, driver, onSite} = require('./checks.js');

const browser = driver();

// Run in the page before its own scripts: each frame's calls and draws, by
// demo time, and the first WebGL error seen at a frame's end.
const counting = `(function () {
  var P = WebGLRenderingContext.prototype, getError = P.getError;
  var calls = 0, draws = 0, swap = -1, context = null;
  window.glCounts = {frames: [], error: 0};
  Object.getOwnPropertyNames(P).forEach(function (name) {
    var d = Object.getOwnPropertyDescriptor(P, name);
    if (typeof d.value !== 'function' || name === 'getError') return;
    var f = d.value;
    P[name] = function () {
      var q = window.quiradel;
      if (q && q.swaps !== swap) {
        if (swap >= 0) {
          glCounts.frames.push([q.lastDemoTime, calls, draws]);
          var e = getError.call(this);
          if (e && !glCounts.error) glCounts.error = e;
        }
        swap = q.swaps; calls = 0; draws = 0;
      }
      calls++;
      if (name === 'drawArrays' || name === 'drawElements') draws++;
      return f.apply(this, arguments);
    };
  });
})();`;

const finale = [110000, 124000];
const most_draws = 20, most_calls = 150;

onSite(async (server, client) => {
  const page = await browser.open(client, `${server.url}?clock=virtual&fps=30&yield=timeout`, {before: counting});
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  await page.evaluate('quiradel.allFiles.then(function () { return true; })');
  await browser.clickControl(page, '640x480');
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  await page.key(13, 'Enter');
  await page.wait("quiradel.boxes.find(function (b) { return b.text === 'not final ;)'; })", 600000, 'the closing message');
  const counts = await page.evaluate('glCounts');

  const windows = {};
  for (const [t, calls, draws] of counts.frames) {
    if (t < 0) continue;
    const w = windows[Math.floor(t / 10000) * 10] = windows[Math.floor(t / 10000) * 10] || {frames: 0, calls: 0, draws: 0};
    w.frames++; w.calls += calls; w.draws += draws;
  }
  for (const [from, w] of Object.entries(windows))
    console.log(`${from} s on: ${(w.calls / w.frames).toFixed(0)} calls, ${(w.draws / w.frames).toFixed(1)} draws a frame over ${w.frames} frames`);

  const last = counts.frames.filter(([t]) => t >= finale[0] && t < finale[1]);
  const draws = Math.max(...last.map((f) => f[2])), calls = Math.max(...last.map((f) => f[1]));
  check(last.length > 100, `${last.length} frames of the finale counted`);
  check(draws <= most_draws, `the finale makes at most ${draws} draws a frame (at most ${most_draws})`);
  check(calls <= most_calls, `the finale makes at most ${calls} WebGL calls a frame (at most ${most_calls})`);
  check(counts.error === 0, `no WebGL error at any frame's end${counts.error ? ': 0x' + counts.error.toString(16) : ''}`);
  await page.close();
});
