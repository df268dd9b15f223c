// The site over a slow link in headless Chromium (the browser's own network
// emulation: 20 Mbit/s, 40 ms round trip). The dialog comes before any
// picture has, with the download's progress on the page; the pictures come
// part by part, a later part's only once every file of the parts before is
// there; "Let's GO!" at once finds part 1's files still coming and its init
// waits with the progress shown; then the demo plays every part on the
// virtual clock, each part's frames drawn once its init asked for its
// pictures, to its closing message with no file missing. On the page's own
// clock the music starts from its head and plays on into the whole file, and
// on a link slower than the music it holds where what has come ends, the
// picture with it, until the rest comes. A file the server
// answers 404 for is a file that is not there, as natively: the music gives
// the demo's "File not found" box, a picture of part 1 the picture reader's
// "no such file" while the demo plays on.
//
//   node loading_test.js --site DIR
'use strict';

const fs = require('fs');
const path = require('path');
const browser = require('./browser.js');
const {arg, check, finish} = require('./checks.js');

const progress = "(function () { var l = document.getElementById('loading'); return l && l.style.display === 'block' && document.getElementById('loading-bytes').textContent; })()";
const dialog = "window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0";
const link = {offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8};

// The site served (with those names answered 404) to a browser on the slow
// link; body(page) runs on the page at url's options.
async function onSlowLink(missing, options, body, hold = {}) {
  const server = await browser.serve(arg('site'), {missing, hold});
  const client = await browser.launch();
  try {
    const page = await browser.open(client, 'about:blank');
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', link);
    await page.send('Page.navigate', {url: `${server.url}?${options}`});
    await body(page);
    await page.close();
  } finally {
    await client.close();
    await server.close();
  }
}

// The dialog answered at once: windowed, "Let's GO!" by Enter.
async function goAtOnce(page) {
  await page.wait(dialog, 60000, 'the dialog');
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  await page.key(13, 'Enter');
}

async function wholeShow() {
  await onSlowLink([], 'clock=virtual&fps=30&yield=timeout&time=swaps', async (page) => {
    await page.wait(dialog, 60000, 'the dialog');
    const shown = await page.evaluate(progress);
    const early = await page.evaluate(`({dialog: quiradel.timing.dialogShown,
      pictures: quiradel.arrivals.filter(function (a) { return a.stage !== 'music' && a.there !== null; }).length})`);
    check(Boolean(shown) && early.pictures === 0,
          `the dialog after ${Math.round(early.dialog)} ms, before any picture, with the download's progress (${shown})`);
    await browser.clickControl(page, /^Fullscreen/);
    await page.wait('quiradel.events.length === 0', 5000);
    await page.key(13, 'Enter');
    const waited = await page.wait(`quiradel.timing.firstFrame !== null ? 'drawn' : ${progress}`, 60000, 'part 1');
    check(waited !== 'drawn', `"Let's GO!" at once: part 1 waits for its files with the progress shown (${waited})`);
    await page.wait('quiradel.boxes.length > 0', 600000, 'the closing message');
    const t = await page.evaluate('({boxes: quiradel.boxes, arrivals: quiradel.arrivals, asked: quiradel.timing.partAsked, swaps: quiradel.swapTimes})');

    // Each part's files asked for only once those of the parts before were all there.
    const stages = [...new Set(t.arrivals.filter((a) => a.stage !== 'music').map((a) => a.stage))].sort();
    const out_of_turn = t.arrivals.filter((a) => a.stage !== 'music' && t.arrivals.some((b) =>
      b.stage !== 'music' && b.stage < a.stage && (b.there === null || b.there > a.asked)));
    check(stages.length === 4 && out_of_turn.length === 0,
          `the pictures came part by part (${stages.length} parts)` +
          (out_of_turn.length ? `; asked for before an earlier part's were there: ${out_of_turn.map((a) => a.name).join(', ')}` : ''));

    // Every part asked for its pictures, and frames were drawn after each.
    const swaps = t.swaps.filter((v, i) => i % 2 === 1);
    const drawn = [0, 1, 2, 3].map((k) => typeof t.asked[k] === 'number' && swaps.some((s) => s > t.asked[k]));
    check(drawn.every(Boolean), `every part loaded its pictures and then drew (${drawn.join(', ')})`);

    const missing = page.console.filter((l) => /did not arrive|cannot read the picture/.test(l));
    check(t.boxes.length === 1 && t.boxes[0].text === 'not final ;)' && t.boxes[0].demoTime >= 124000 && missing.length === 0,
          `every part played to the closing message ("${t.boxes[0].text}" at ${t.boxes[0].demoTime} ms), no file missing` +
          (missing.length ? ': ' + missing.join('; ') : ''));
  });
}

// On the page's own clock the music starts from its head, before its file is
// whole, and plays on into the whole file's decoding, the picture with it.
async function musicFromItsHead() {
  // The file's last 256 KiB wait until the music has started, however quickly
  // a loaded machine brings the rest and part 1's pictures.
  let release;
  const tail = {tail: 256 << 10, released: new Promise((resolve) => { release = resolve; })};
  await onSlowLink([], '', async (page) => {
    await page.wait(dialog, 60000, 'the dialog');
    await browser.clickControl(page, "Let's GO!");
    const start = await page.wait('quiradel.music && quiradel.music.startedAt !== null && ' +
      '{whole: quiradel.music.whole, available: quiradel.music.available}', 60000, 'the music')
      .finally(release);
    check(!start.whole && start.available > 0,
          `the music starts before its file is whole (${start.available.toFixed(1)} s of it decoded)`);
    await page.wait('quiradel.music.whole', 60000, 'the whole music');
    const later = await page.evaluate(`new Promise(function (resolve) {
      var t = quiradel.lastDemoTime;
      var look = function () {
        if (quiradel.lastDemoTime < t + 2000) { requestAnimationFrame(look); return; }
        resolve({demo: quiradel.lastDemoTime, heard: quiradel.heardMs(), duration: quiradel.music.duration,
                 playing: quiradel.music.source.buffer.duration});
      };
      look();
    })`);
    check(later.duration > 124 && later.playing === later.duration && Math.abs(later.demo - later.heard) < 100,
          `then plays the whole file's decoding (${later.playing.toFixed(1)} s), the picture at ${later.demo} ms ` +
          `as ${Math.round(later.heard)} ms are heard`);
  }, {'quiradel.mp3': tail});
}

// A link slower than the music: once the music has played all that has come,
// the heard position holds there and the picture waits with it; when the
// rest comes, both go on from there.
async function musicWaitsForTheRest() {
  const mp3 = path.join(arg('site'), 'files', 'quiradel.mp3');
  // The first 200 KiB come: the 64 KiB head decodes (about 2.7 s), the next
  // decoding (at 256 KiB) waits for the rest.
  let release;
  const rest = {tail: fs.statSync(mp3).size - (200 << 10),
                released: new Promise((resolve) => { release = resolve; })};
  await onSlowLink([], '', async (page) => {
    try {
      await page.wait(dialog, 60000, 'the dialog');
      await browser.clickControl(page, "Let's GO!");
      const held = await page.wait('quiradel.music && quiradel.music.startedAt !== null && ' +
        'quiradel.heardMs() >= quiradel.music.available * 1000 - 20 && ' +
        '{heard: quiradel.heardMs(), available: quiradel.music.available}', 60000, 'the music to play out its head');
      // A second on, by the page's frames: neither has moved.
      const later = await page.evaluate(`new Promise(function (resolve) {
        var until = performance.now() + 1000;
        var look = function () {
          if (performance.now() < until) { requestAnimationFrame(look); return; }
          resolve({heard: quiradel.heardMs(), demo: quiradel.lastDemoTime});
        };
        look();
      })`);
      check(held.available < 10 && Math.abs(later.heard - held.heard) < 25 && later.demo <= later.heard + 50,
            `the music holds where what has come ends (${held.heard.toFixed(0)} ms of ${(held.available * 1000).toFixed(0)}, ` +
            `${later.heard.toFixed(0)} a second on), the picture with it (${later.demo} ms)`);
      release();
      const resumed = await page.wait(`quiradel.heardMs() > ${held.available * 1000 + 1000} && ` +
        '{heard: quiradel.heardMs(), demo: quiradel.lastDemoTime}', 60000, 'the music to go on');
      check(Math.abs(resumed.demo - resumed.heard) < 100,
            `the rest there, both go on (${resumed.heard.toFixed(0)} ms heard, the picture at ${resumed.demo} ms)`);
    } finally {
      release();
    }
  }, {'quiradel.mp3': rest});
}

async function musicMissing() {
  await onSlowLink(['quiradel.mp3'], 'clock=virtual&fps=30&yield=timeout', async (page) => {
    const box = await page.wait('window.quiradel && quiradel.boxes.length > 0 && quiradel.boxes[0]', 60000, 'a box').catch(() => null);
    check(box && box.text === 'File not found',
          `the music answered 404: the demo's box says "${box ? box.text : '(none)'}"`);
  });
}

async function pictureMissing() {
  await onSlowLink(['phrase1.png.gz'], 'clock=virtual&fps=30&yield=timeout', async (page) => {
    await goAtOnce(page);
    await page.wait('quiradel.lastDemoTime > 1000', 60000, 'the demo playing');
    const said = page.console.filter((l) => /cannot read the picture/.test(l));
    const boxes = await page.evaluate('quiradel.boxes.length');
    check(said.length === 1 && /"phrase1\.png": no such file/.test(said[0]) && boxes === 0,
          `a picture of part 1 answered 404: "${said.join('; ')}", and the demo plays on`);
  });
}

(async () => {
  for (const run of [wholeShow, musicFromItsHead, musicWaitsForTheRest, musicMissing, pictureMissing]) {
    try {
      await run();
    } catch (e) {
      check(false, `${run.name}: ${e.message}`);
    }
  }
  finish();
})();
