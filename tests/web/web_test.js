// The site in a browser against quiradel-capture: the dialog answered
// as a viewer would (640x480, windowed, Let's GO!), frames grabbed on the
// virtual clock at fixed demo times in every part and compared with the
// capture's frames at the same times and size, both drawn by Mesa's llvmpipe
// (Chromium's WebGL through ANGLE's GL back end, Firefox's through its own GL
// on Xvfb): at most 1 pixel in 10,000 may differ
// by more than 3 levels in any channel (the worst frames are kept in the
// artefacts folder when one falls short); the music started on Web Audio with
// part 1; the closing message after 124 s of demo time ending the page; and
// Escape ending it in another page.
//
//   node web_test.js --site DIR --capture PATH --run DIR --artefacts DIR [--browser chromium|firefox]
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {arg, check, driver, finish, inBrowser} = require('./checks.js');
const png = require('./png.js');

const browser = driver();

const fps = 30;
const width = 640, height = 480;
// Demo seconds, whole frames at 30 fps: the opening twice, the pyramid, the
// forest and the finale.
const times = [10, 30.2, 62, 75, 95, 115];
// Rounding apart, the two draw the same pixels, but for the odd pixel on an
// edge where the two rasterise a tie apart; a fog 15 % off, quads cut along
// the other diagonal or a texture filtered the other way moves thousands of
// pixels by more than this.
const levels = 3;
const most_off = width * height / 10000;

// The pixels of a whose largest channel difference from b is over levels,
// and the largest difference of all.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return {off: Infinity, largest: 255};
  let off = 0, largest = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.rgba[i + k] - b.rgba[i + k]));
    if (d > levels) off++;
    largest = Math.max(largest, d);
  }
  return {off, largest};
}

// The page's hash of a file's bytes (web_page.js's quiradel.fnv).
function fnv(bytes) {
  let h = 0x811c9dc5;
  for (const b of bytes) h = Math.imul(h ^ b, 0x01000193);
  return `${h >>> 0}:${bytes.length}`;
}

function capture(exe, run, seconds, dir) {
  const args = ['--size', `${width}x${height}`, '--fps', String(fps), '--from', String(seconds),
    '--to', (seconds + 0.01).toFixed(2), '--frames', dir, '-y'];
  return new Promise((resolve, reject) => {
    const p = child_process.spawn(exe, args, {cwd: run, stdio: ['ignore', 'ignore', 'pipe']});
    let err = '';
    p.stderr.on('data', (d) => { err += d; });
    p.on('exit', (code) => {
      const file = path.join(dir, `frame_${String(Math.round(seconds * fps)).padStart(6, '0')}.png`);
      if (code === 0 && fs.existsSync(file)) resolve(png.read(file));
      else reject(new Error(`quiradel-capture at ${seconds} s: status ${code} ${err}`));
    });
  });
}

async function main() {
  const site = arg('site'), exe = arg('capture'), run = arg('run'), artefacts = arg('artefacts');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quiradel-web-'));
  const references = Promise.all(times.map((t) => capture(exe, run, t, path.join(scratch, String(t)))));
  references.catch(() => {});

  const server = await browser.serve(site);
  await inBrowser(() => browser.launch([], {gl: 'llvmpipe'}), async (client) => {
    console.log(`browser: ${client.version}`);
    const grabs = times.map((t) => Math.floor(Math.round(t * fps) * 1000 / fps));
    const page = await browser.open(client,
      `${server.url}?clock=virtual&fps=${fps}&yield=timeout&grab=${grabs.join(',')}`);
    await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
    const gl = await browser.renderer(page);
    check(/llvmpipe/.test(gl), `WebGL draws on llvmpipe, as the capture does (${gl})`);
    // Every file as the program reads it, unpacked in the page, against the
    // asset generator's, once all have come (they come while the dialog is up).
    await page.evaluate('quiradel.allFiles.then(function () { return true; })');
    const files = await page.evaluate('quiradel.files.map(function (f) { return [f.name, quiradel.fnv(FS.readFile(f.name))]; })');
    const differing = files.filter(([name, hash]) => fnv(fs.readFileSync(path.join(run, name))) !== hash).map(([name]) => name);
    check(files.length > 60 && differing.length === 0,
          `the ${files.length} files (pictures and music) reach the program byte for byte${differing.length ? '; not: ' + differing.join(', ') : ''}`);
    await browser.clickControl(page, `${width}x${height}`);
    await browser.clickControl(page, /^Fullscreen/);
    await page.wait("quiradel.events.length === 0", 5000);
    check(await page.evaluate('quiradel.music === null'), 'no music while the dialog is up');
    await page.key(13, 'Enter');
    await page.wait("quiradel.status === 'playing'", 20000, 'the demo window');
    const canvas = await page.evaluate("(function () { var c = document.getElementById('screen'); return c.width + 'x' + c.height + ' ' + (document.fullscreenElement ? 'full' : 'windowed'); })()");
    check(canvas === `${width}x${height} windowed`, `the picture is ${width}x${height}, windowed (${canvas})`);
    // The music starts once the audio context runs, which may take a moment after the gesture.
    await page.wait('quiradel.music !== null && quiradel.music.startedAt !== null', 30000, 'the music');
    const music = await page.evaluate('({name: quiradel.music.name, duration: quiradel.music.duration, state: quiradel.audio.state, clock: quiradel.music.clock, first: quiradel.lastDemoTime})');
    check(music.name === '/quiradel.mp3' && music.duration > 124, `the music is on Web Audio: ${music.name}, ${music.duration.toFixed(1)} s`);
    check(music.state === 'running', `the audio context runs after the click and Enter (${music.state})`);
    const advanced = await page.wait(`quiradel.audio.currentTime > 0.2`, 10000, 'the audio clock to move').catch(() => false);
    check(advanced, 'the audio clock moves');

    await page.wait(`Object.keys(quiradel.frames).length === ${grabs.length}`, 600000, 'the grabbed frames');
    const expected = await references;
    const results = [];
    for (let i = 0; i < times.length; ++i) {
      const got = browser.frame(await page.evaluate(`quiradel.frames[${grabs[i]}]`));
      const {off, largest} = compare(got, expected[i]);
      results.push({t: times[i], off, got, want: expected[i]});
      check(off <= most_off, `frame at ${times[i]} s: ${off} pixels off by more than ${levels} levels (largest difference ${largest}, PSNR ${png.psnr(got, expected[i]).toFixed(1)} dB) against the capture`);
    }
    // Both browsers give WebGL to workers: the pictures are decoded there,
    // off the page's thread (web_pictures.js falls back to the page only
    // where a worker cannot draw).
    const decoder = await page.evaluate('quiradel.pictureDecoder');
    check(decoder === 'worker', `the pictures were decoded in a worker (${decoder})`);
    const bad = results.filter((r) => r.off > most_off).sort((a, b) => b.off - a.off).slice(0, 3);
    if (bad.length) {
      fs.mkdirSync(artefacts, {recursive: true});
      for (const r of bad) {
        png.write(path.join(artefacts, `web_${r.t}s.png`), r.got);
        png.write(path.join(artefacts, `capture_${r.t}s.png`), r.want);
      }
      console.log(`the worst frames are in ${artefacts}`);
    }

    const left_out = page.console.filter((l) => /does not draw/.test(l));
    check(left_out.length === 0, `the GL subset drew all the demo asked for${left_out.length ? ': ' + left_out.join('; ') : ''}`);

    const closing = await page.wait("quiradel.boxes.find(function (b) { return b.text === 'not final ;)'; })", 600000, 'the closing message');
    check(closing.demoTime >= 124000, `the closing message at ${closing.demoTime} ms of demo time`);
    await page.key(13, 'Enter');
    await page.wait("quiradel.status === 'ended'", 20000, 'the end');
    const ending = await page.evaluate("({code: quiradel.exitCode, note: document.getElementById('note').textContent})");
    check(ending.code === 0 && /ended/.test(ending.note), `the page shows the end: "${ending.note}", status ${ending.code}`);
    await page.close();

    const second = await browser.open(client, `${server.url}?clock=virtual&fps=${fps}&yield=timeout`);
    await second.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
    await second.key(13, 'Enter');
    await second.wait("quiradel.status === 'playing' && quiradel.swaps > 30", 30000, 'the first frames');
    await second.key(27, 'Escape');
    await second.wait("quiradel.status === 'ended'", 20000, 'the end after Escape');
    // On the virtual clock the demo may have drawn far into the show before
    // the key arrives; what counts is that Escape, not the closing message,
    // ended it.
    const after = await second.evaluate("({code: quiradel.exitCode, time: quiradel.lastDemoTime, closed: !!quiradel.boxes.find(function (b) { return b.text === 'not final ;)'; })})");
    check(after.code === 0 && !after.closed && after.time < 124000,
          `Escape ends the demo before its closing message (at ${after.time} ms), status ${after.code}`);
    await second.close();
  });
  await server.close();
  fs.rmSync(scratch, {recursive: true, force: true});
  finish();
}

main();
