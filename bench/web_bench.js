// The site's figures in headless Chromium with SwiftShader: frames per second
// of each part at 640 x 480 and 1024 x 768 (the virtual clock at 60 fps, the
// browser given its turn at every swap but never waiting for the display, so
// the figure is what the browser can draw), against the native llvmpipe
// figures of bench/results.json; the size of the site by kind; and the time
// from the page's start to the dialog. Each figure is the median over the
// rounds, with the lowest and highest beside it: on a shared machine one
// round can be far off.
//
//   scripts/web && node bench/web_bench.js [--rounds N] [SITE] [ASSETS]
// N defaults to 5, SITE to build-web/site, ASSETS (a run folder, for the
// pictures' and the music's share of the site) to build/run. Writes
// bench/web_results.json.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const browser = require('../tests/web/browser.js');

const root = path.resolve(__dirname, '..');
const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt < 0 ? 5 : Math.max(1, parseInt(args.splice(roundsAt, 2)[1], 10) || 1);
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

function nativeFps(size) {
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

async function run(client, server, [w, h]) {
  const page = await browser.open(client, `${server.url}?clock=virtual&fps=60&yield=timeout&time=swaps`);
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000);
  const dialogMs = await page.evaluate('quiradel.timing.dialogShown');
  await browser.clickControl(page, `${w}x${h}`);
  await browser.clickControl(page, /^Fullscreen/);
  await page.key(13, 'Enter');
  await page.wait("quiradel.boxes.length > 0 || quiradel.status === 'ended'", 900000, 'the closing message');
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

// The median of the rounds' values, with the lowest and the highest.
function spread(values) {
  const v = values.filter((x) => x !== null).sort((a, b) => a - b);
  if (!v.length) return null;
  const mid = v.length >> 1;
  return {median: v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2, min: v[0], max: v[v.length - 1]};
}

async function main() {
  const server = await browser.serve(site);
  const client = await browser.launch();
  const results = {browser: client.version, renderer: 'SwiftShader (ANGLE)', rounds,
    load_average: {before: os.loadavg()[0]}, site: siteSizes(), sizes: {}};
  const runs = Object.fromEntries(sizes.map(([w, h]) => [`${w}x${h}`, []]));
  try {
    for (let round = 0; round < rounds; ++round)
      for (const size of sizes) runs[`${size[0]}x${size[1]}`].push(await run(client, server, size));
  } finally {
    await client.close();
    await server.close();
  }
  results.load_average.after = os.loadavg()[0];
  for (const [key, r] of Object.entries(runs)) {
    const fps = Object.fromEntries(parts.map(([p]) => [p, spread(r.map((x) => x.fps[p]))]));
    results.sizes[key] = {fps: Object.fromEntries(Object.entries(fps).map(([p, f]) => [p, f && f.median])),
      fps_range: Object.fromEntries(Object.entries(fps).map(([p, f]) => [p, f && [f.min, f.max]])),
      native_fps: nativeFps(key), page_to_dialog_ms: spread(r.map((x) => x.dialogMs)).median};
  }
  const mib = (b) => (b / 1048576).toFixed(2);
  console.log(`${results.browser}, ${results.renderer}, median of ${rounds} rounds, load average ${results.load_average.before.toFixed(1)} to ${results.load_average.after.toFixed(1)}`);
  console.log('size      part    web fps  (lowest - highest)  native fps  web/native');
  for (const [key, r] of Object.entries(results.sizes)) {
    for (const [p] of parts) {
      const web = r.fps[p], native = r.native_fps[p], range = r.fps_range[p];
      const between = range ? `(${range[0].toFixed(0)} - ${range[1].toFixed(0)})`.padStart(18) : ''.padStart(18);
      console.log(`${key.padEnd(9)} ${p}  ${web ? web.toFixed(0).padStart(7) : '      -'}  ${between}  ${native ? native.toFixed(0).padStart(10) : '         -'}  ${web && native ? (web / native).toFixed(2).padStart(10) : '         -'}`);
    }
    console.log(`${key.padEnd(9)} page start to dialog: ${r.page_to_dialog_ms.toFixed(0)} ms`);
  }
  const s = results.site;
  console.log(`site: ${mib(s.total)} MiB served; wasm ${mib(s.wasm)} MiB, js ${mib(s.js)} MiB, data ${mib(s.data)} MiB (PNG ${mib(s.png)}, BMP ${mib(s.bmp)}, MP3 ${mib(s.music)}), font ${mib(s.font)} MiB`);
  fs.writeFileSync(path.join(root, 'bench/web_results.json'), JSON.stringify(results, null, 2) + '\n');
}

main().catch((e) => { console.error(e); process.exit(1); });
