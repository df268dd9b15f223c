// The site's figures in headless Chromium with SwiftShader: frames per second
// of each part at 640 x 480 and 1024 x 768 (the virtual clock at 60 fps, the
// browser given its turn at every swap but never waiting for the display, so
// the figure is what the browser can draw), against the native llvmpipe
// figures of bench/results.json; the size of the site by kind; and the time
// from the page's start to the dialog.
//
//   scripts/web && node bench/web_bench.js [SITE] [ASSETS]
// SITE defaults to build-web/site, ASSETS (a run folder, for the pictures'
// and the music's share of the site) to build/run. Writes bench/web_results.json.
'use strict';

const fs = require('fs');
const path = require('path');
const browser = require('../tests/web/browser.js');

const root = path.resolve(__dirname, '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const assets = path.resolve(process.argv[3] || path.join(root, 'build/run'));
const parts = [['part1', 0, 60000], ['part3', 60000, 84000], ['part6', 84000, 104000], ['part7', 104000, 124000]];
const sizes = [[640, 480], [1024, 768]];

function siteSizes() {
  const bytes = (f) => fs.statSync(path.join(site, f)).size;
  const of = (dir, re) => fs.readdirSync(dir).filter((f) => re.test(f) && f !== 'contact_sheet.png')
    .reduce((sum, f) => sum + fs.statSync(path.join(dir, f)).size, 0);
  const pictures = of(assets, /\.(png|bmp)$/) + (fs.existsSync(path.join(assets, 'data')) ? of(path.join(assets, 'data'), /\.(png|bmp)$/) : 0);
  return {wasm: bytes('quiradel.wasm'), js: bytes('quiradel.js'), data: bytes('quiradel.data'),
    pictures, music: of(assets, /\.mp3$/), font: bytes('dialog.ttf'), html: bytes('index.html')};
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
  const fullscreen = await page.evaluate("quiradel.controls.find(function (c) { return /^Fullscreen/.test(c.text); }).text");
  await browser.clickControl(page, `${w}x${h}`);
  await browser.clickControl(page, fullscreen);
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

async function main() {
  const server = await browser.serve(site);
  const client = await browser.launch();
  const results = {browser: client.version, renderer: 'SwiftShader (ANGLE)', site: siteSizes(), sizes: {}};
  try {
    for (const size of sizes) {
      const key = `${size[0]}x${size[1]}`;
      const r = await run(client, server, size);
      results.sizes[key] = {fps: r.fps, native_fps: nativeFps(key), page_to_dialog_ms: r.dialogMs};
    }
  } finally {
    await client.close();
    await server.close();
  }
  const mib = (b) => (b / 1048576).toFixed(2);
  console.log(`${results.browser}, ${results.renderer}`);
  console.log('size      part    web fps  native fps  web/native');
  for (const [key, r] of Object.entries(results.sizes)) {
    for (const [p] of parts) {
      const web = r.fps[p], native = r.native_fps[p];
      console.log(`${key.padEnd(9)} ${p}  ${web ? web.toFixed(0).padStart(7) : '      -'}  ${native ? native.toFixed(0).padStart(10) : '         -'}  ${web && native ? (web / native).toFixed(2).padStart(10) : '         -'}`);
    }
    console.log(`${key.padEnd(9)} page start to dialog: ${r.page_to_dialog_ms.toFixed(0)} ms`);
  }
  const s = results.site;
  console.log(`site: wasm ${mib(s.wasm)} MiB, js ${mib(s.js)} MiB, data ${mib(s.data)} MiB (pictures ${mib(s.pictures)}, music ${mib(s.music)}), font ${mib(s.font)} MiB`);
  fs.writeFileSync(path.join(root, 'bench/web_results.json'), JSON.stringify(results, null, 2) + '\n');
}

main().catch((e) => { console.error(e); process.exit(1); });
