// The WebGL calls behind the demo's frames, in a browser: every call
// of the page's WebGL context counted per frame over the whole show, the
// counts printed per ten seconds of demo time, and the finale (its particles
// are one glBegin each, so one draw per glBegin made 76 draws and 315 calls a
// frame there) drawn in batches: at most 20 draws and 150 calls a frame. No
// call leaves a WebGL error, and every shader is compiled and linked before
// the first frame is begun (its clear), so that no frame waits for one.
//
//   node draw_count_test.js --site DIR [--browser chromium|firefox]
'use strict';

const {check, driver, onSite} = require('./checks.js');
const counting = require('./gl_counting.js');

const browser = driver();

const finale = [110000, 124000];
const most_draws = 20, most_calls = 150;

onSite(async (server, client) => {
  const page = await browser.open(client, `${server.url}?clock=virtual&fps=30&yield=timeout`, {before: counting.script});
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  await page.evaluate('quiradel.allFiles.then(function () { return true; })');
  await browser.clickControl(page, '640x480');
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  await page.key(13, 'Enter');
  await page.wait("quiradel.boxes.find(function (b) { return b.text === 'not final ;)'; })", 600000, 'the closing message');
  const counts = await page.evaluate('glCounts');

  for (let from = 0; from < finale[1]; from += 10000) {
    const w = counting.span(counts.frames, from, from + 10000);
    if (w.frames)
      console.log(`${from / 1000} s on: ${w.calls.toFixed(0)} calls, ${w.draws.toFixed(1)} draws a frame over ${w.frames} frames`);
  }

  const last = counting.span(counts.frames, finale[0], finale[1]);
  const draws = last.most_draws, calls = last.most_calls;
  check(last.frames > 100, `${last.frames} frames of the finale counted`);
  check(draws <= most_draws, `the finale makes at most ${draws} draws a frame (at most ${most_draws})`);
  check(calls <= most_calls, `the finale makes at most ${calls} WebGL calls a frame (at most ${most_calls})`);
  const compiles = counts.builds.filter(([name]) => name === 'compileShader').length;
  const late = counts.builds.filter(([, painted]) => painted > 0).length;
  check(compiles > 0 && late === 0,
        `${compiles} shader compiles and ${counts.builds.length - compiles} links, ${late} of them after the first clear or draw`);
  check(counts.error === 0, `no WebGL error at any frame's end${counts.error ? ': 0x' + counts.error.toString(16) : ''}`);
  await page.close();
});
