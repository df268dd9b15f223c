// The site's figures in headless Chromium, WebGL on Mesa's llvmpipe (through
// ANGLE's GL back end; SwiftShader with --swiftshader): frames per second of
// each part at 640 x 480 and 1024 x 768 (the virtual clock at 60 fps, the
// browser given its turn at every swap but never waiting for the display, so
// the figure is what the browser can draw), against native llvmpipe measured
// in the same rounds, run for run beside the browser's (quiradel-bench's
// probe in ASSETS; bench/results.json's figures where there is none), and the
// ratio; the WebGL calls and draws a frame of each part (a run of its own,
// since counting slows the page); the size of the site by kind; and the time
// from the page's start to the dialog. Each figure is the median over the
// rounds, with the lowest and highest beside it: on a shared machine one
// round can be far off.
//
//   scripts/web && node bench/web_bench.js [--rounds N] [--swiftshader] [SITE] [ASSETS]
// N defaults to 5, SITE to build-web/site, ASSETS (a native run folder, for
// the probe and the pictures' and the music's share of the site) to
// build/run. Writes bench/web_results.json.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const child_process = require('child_process');
const browser = require('../tests/web/browser.js');
const counting = require('../tests/web/gl_counting.js');
const {spread} = require('./spread.js');

const root = path.resolve(__dirname, '..');
const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt < 0 ? 5 : Math.max(1, parseInt(args.splice(roundsAt, 2)[1], 10) || 1);
const swiftshaderAt = args.indexOf('--swiftshader');
const gl = swiftshaderAt < 0 ? 'llvmpipe' : (args.splice(swiftshaderAt, 1), 'swiftshader');
const site = path.resolve(args[0] || path.join(root, 'build-web/site'));
const assets = path.resolve(args[1] || path.join(root, 'build/run'));
const parts = [['part1', 0, 60000], ['part3', 60000, 84000], ['part6', 84000, 104000], ['part7', 104000, 124000]];
const sizes = [[640, 480], [1024, 768]];

// The site's files as served (the pictures packed), and the pictures and the
// music as the asset generator wrote them, by kind.
function siteSizes() {
  const bytes = (f) => fs.statSync(path.join(site, f)).size;
  const served = (dir) => fs.readdirSync(dir, {withFileTypes: true}).reduce((sum, e) =>
    sum + (e.isDirectory() ? served(path.join(dir, e.name)) : fs.statSync(path.join(dir, e.name)).size), 0);
  const of = (re) => [assets, path.join(assets, 'data')].filter((dir) => fs.existsSync(dir))
    .flatMap((dir) => fs.readdirSync(dir).filter((f) => re.test(f) && f !== 'contact_sheet.png')
      .map((f) => fs.statSync(path.join(dir, f)).size))
    .reduce((sum, n) => sum + n, 0);
  return {wasm: bytes('quiradel.wasm'), js: bytes('quiradel.js'), data: served(path.join(site, 'files')),
    total: served(site),
    png: of(/\.png$/), bmp: of(/\.bmp$/), music: of(/\.mp3$/), font: bytes('dialog.ttf'),
    html: bytes('index.html')};
}

// The native figures of bench/results.json, where no probe can run here.
function storedNativeFps(size) {
  try {
    const figures = JSON.parse(fs.readFileSync(path.join(root, 'bench/results.json'))).figures;
    return Object.fromEntries(parts.map(([p]) => {
      const f = figures[`all.${size}.${p}.median`];
      return [p, f ? 1000 / f.spread.median : null];
    }));
  } catch (e) {
    return {};
  }
}

// One native run of the demo at this size on llvmpipe with all cores
// (quiradel-bench's probe, whose frame times are taken after glFinish):
// each part's frames per second from its median frame.
const probe = path.join(assets, 'quiradel-bench');
function nativeRun([w, h]) {
  const r = child_process.spawnSync(probe, ['--probe', String(w), String(h)],
    {cwd: assets, encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'ignore']});
  if (r.status !== 0) throw new Error(`${probe} --probe ${w} ${h}: status ${r.status}`);
  const medians = Object.fromEntries(r.stdout.split('\n').map((l) => /^(part\d)\.median (\S+)$/.exec(l))
    .filter(Boolean).map((m) => [m[1], Number(m[2])]));
  return Object.fromEntries(parts.map(([p]) => [p, medians[p] ? 1000 / medians[p] : null]));
}

// Run in the page before its own scripts: a one-pixel read-back before the
// first call of every frame, so that a frame starts only once the one before
// is drawn, as the native figures' frames do. (A read-back waits for the GPU
// process to draw everything before it; Chromium's WebGL finish does not.)
const finishing = `(function () {
  var P = WebGLRenderingContext.prototype, readPixels = P.readPixels, swap = -1;
  var pixel = new Uint8Array(4);
  Object.getOwnPropertyNames(P).forEach(function (name) {
    var d = Object.getOwnPropertyDescriptor(P, name);
    if (typeof d.value !== 'function' || name === 'readPixels') return;
    var f = d.value;
    P[name] = function () {
      var q = window.quiradel;
      if (q && q.swaps !== swap) {
        swap = q.swaps;
        readPixels.call(this, 0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, pixel);
      }
      return f.apply(this, arguments);
    };
  });
})();`;

// Plays the site through at this size. mode 'overlapped': the page's frames
// as the browser takes them; 'finished': each frame drawn before the next
// starts; 'count': each frame's WebGL calls and draws instead of the swaps'
// times.
async function play(client, server, [w, h], mode) {
  const before = {overlapped: undefined, finished: finishing, count: counting.script}[mode];
  const page = await browser.open(client, `${server.url}?clock=virtual&fps=60&yield=timeout&time=swaps`, {before});
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000);
  const dialogMs = await page.evaluate('quiradel.timing.dialogShown');
  await browser.clickControl(page, `${w}x${h}`);
  await browser.clickControl(page, /^Fullscreen/);
  await page.key(13, 'Enter');
  await page.wait("quiradel.boxes.length > 0 || quiradel.status === 'ended'", 900000, 'the closing message');
  if (mode === 'count') {
    const frames = (await page.evaluate('glCounts')).frames;
    await page.close();
    return Object.fromEntries(parts.map(([name, from, to]) => {
      const c = counting.span(frames, from, to);
      return [name, {calls: c.calls, draws: c.draws, most_calls: c.most_calls, most_draws: c.most_draws}];
    }));
  }
  const times = await page.evaluate('quiradel.swapTimes');
  await page.close();
  const fps = {};
  for (const [name, from, to] of parts) {
    let first = null, last = null, n = 0;
    for (let i = 0; i < times.length; i += 2) {
      if (times[i] < from || times[i] >= to) continue;
      if (first === null) first = times[i + 1];
      last = times[i + 1];
      n++;
    }
    fps[name] = n > 1 ? (n - 1) * 1000 / (last - first) : null;
  }
  return {dialogMs, fps};
}

async function main() {
  const server = await browser.serve(site);
  const client = await browser.launch([], {gl});
  const results = {browser: client.version, renderer: null, rounds,
    load_average: {before: os.loadavg()[0]}, site: siteSizes(), sizes: {}};
  const runs = Object.fromEntries(sizes.map(([w, h]) => [`${w}x${h}`, []]));
  const finished = Object.fromEntries(sizes.map(([w, h]) => [`${w}x${h}`, []]));
  const native = Object.fromEntries(sizes.map(([w, h]) => [`${w}x${h}`, []]));
  const counts = {};
  const probing = fs.existsSync(probe);
  results.native_from = probing ? 'measured in the same rounds' : 'bench/results.json';
  try {
    const first = await browser.open(client, 'about:blank');
    results.renderer = await browser.renderer(first);
    await first.close();
    for (let round = 0; round < rounds; ++round)
      for (const size of sizes) {
        const key = `${size[0]}x${size[1]}`;
        runs[key].push(await play(client, server, size, 'overlapped'));
        finished[key].push(await play(client, server, size, 'finished'));
        if (probing) native[key].push(nativeRun(size));
      }
    for (const size of sizes) counts[`${size[0]}x${size[1]}`] = await play(client, server, size, 'count');
  } finally {
    await client.close();
    await server.close();
  }
  results.load_average.after = os.loadavg()[0];
  // Each part's median over the rounds, and its lowest and highest.
  const summary = (perRound) => {
    const f = Object.fromEntries(parts.map(([p]) => [p, spread(perRound.map((x) => x[p]))]));
    return {median: Object.fromEntries(parts.map(([p]) => [p, f[p] && f[p].median])),
            range: Object.fromEntries(parts.map(([p]) => [p, f[p] && [f[p].lowest, f[p].highest]]))};
  };
  const ratio = (web, nat) => Object.fromEntries(parts.map(([p]) => [p, web[p] && nat[p] ? web[p] / nat[p] : null]));
  for (const [key, r] of Object.entries(runs)) {
    const overlapped = summary(r.map((x) => x.fps)), done = summary(finished[key].map((x) => x.fps));
    const nat = probing ? summary(native[key]) : {median: storedNativeFps(key), range: null};
    results.sizes[key] = {fps: overlapped.median, fps_range: overlapped.range,
      fps_finished: done.median, fps_finished_range: done.range,
      native_fps: nat.median, native_fps_range: nat.range,
      ratio: ratio(overlapped.median, nat.median), ratio_finished: ratio(done.median, nat.median),
      webgl_per_frame: counts[key],
      page_to_dialog_ms: spread(r.map((x) => x.dialogMs)).median};
  }
  const mib = (b) => (b / 1048576).toFixed(2);
  console.log(`${results.browser}, ${results.renderer}, median of ${rounds} rounds, load average ${results.load_average.before.toFixed(1)} to ${results.load_average.after.toFixed(1)}; native ${results.native_from}`);
  console.log('web fps: the page\'s frames overlapping the GPU process\'s; finished: each frame drawn before the next starts, as natively');
  console.log('size      part    web fps  (lowest - highest)  finished  (lowest - highest)  native fps  (lowest - highest)  web/native  finished/native  calls/frame  draws/frame');
  const between = (range) => range ? `(${range[0].toFixed(0)} - ${range[1].toFixed(0)})`.padStart(18) : ''.padStart(18);
  const figure = (v, width, digits = 0) => (v ? v.toFixed(digits) : '-').padStart(width);
  for (const [key, r] of Object.entries(results.sizes)) {
    for (const [p] of parts) {
      const c = r.webgl_per_frame[p];
      console.log(`${key.padEnd(9)} ${p}  ${figure(r.fps[p], 7)}  ${between(r.fps_range[p])}  ${figure(r.fps_finished[p], 8)}  ${between(r.fps_finished_range[p])}  ${figure(r.native_fps[p], 10)}  ${between(r.native_fps_range && r.native_fps_range[p])}  ${figure(r.ratio[p], 10, 2)}  ${figure(r.ratio_finished[p], 15, 2)}  ${figure(c.calls, 11)}  ${figure(c.draws, 11, 1)}`);
    }
    console.log(`${key.padEnd(9)} page start to dialog: ${r.page_to_dialog_ms.toFixed(0)} ms`);
  }
  const s = results.site;
  console.log(`site: ${mib(s.total)} MiB served; wasm ${mib(s.wasm)} MiB, js ${mib(s.js)} MiB, data ${mib(s.data)} MiB (PNG ${mib(s.png)}, BMP ${mib(s.bmp)}, MP3 ${mib(s.music)}), font ${mib(s.font)} MiB`);
  fs.writeFileSync(path.join(root, 'bench/web_results.json'), JSON.stringify(results, null, 2) + '\n');
}

main().catch((e) => { console.error(e); process.exit(1); });
