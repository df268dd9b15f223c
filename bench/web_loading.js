// How the site reaches a visitor on a 20 Mbit/s link with a 40 ms round trip
// (Chromium's own network emulation), in headless Chromium drawing with Mesa's
// llvmpipe: the time from navigation to the setup dialog, from a click on
// "Let's GO!" the moment the dialog shows to part 1's first frame, the longest
// frame at each part change (the frame in which the part's init ran and the
// two after it) and the longest of the others, and the bytes the whole show
// transferred. The demo plays on
// the page's own clock and the display's frames, as a visitor's would. Each
// figure is the median over the rounds, with the lowest and highest beside it.
//
//   scripts/web && node bench/web_loading.js [--rounds N] [--out FILE] [SITE]
// N defaults to 3, SITE to build-web/site. Writes bench/web_loading.json, or
// with --out FILE that file (for a site built before, say).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const browser = require('../tests/web/browser.js');
const {spread} = require('./spread.js');

const root = path.resolve(__dirname, '..');
const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt < 0 ? 3 : Math.max(1, parseInt(args.splice(roundsAt, 2)[1], 10) || 1);
const outAt = args.indexOf('--out');
const out = outAt < 0 ? path.join(root, 'bench/web_loading.json') : path.resolve(args.splice(outAt, 2)[1]);
const site = path.resolve(args[0] || path.join(root, 'build-web/site'));
const link = {offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8};
const changes = ['part3', 'part6', 'part7'];
const goals = {dialog_ms: 1500, first_frame_ms: 2000, change_frame_ms: 50, transferred_mib: 13};

async function round(client, server) {
  const page = await browser.open(client, 'about:blank');
  let transferred = 0;
  client.on((m) => {
    if (m.method === 'Network.loadingFinished') transferred += m.params.encodedDataLength;
  });
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', {cacheDisabled: true});
  await page.send('Network.emulateNetworkConditions', link);
  await page.send('Page.navigate', {url: `${server.url}?time=swaps`});
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  const dialog = await page.evaluate('quiradel.timing.dialogShown');
  // A page that keeps no time of its first frame (a site built before it
  // did) is timed from here, to within the polling's 100 ms.
  const clicked = Date.now();
  await browser.clickControl(page, "Let's GO!");
  const timed = await page.evaluate("'firstFrame' in quiradel.timing");
  await page.wait(timed ? 'quiradel.timing.firstFrame !== null' : 'quiradel.lastDemoTime >= 0', 60000, "part 1's first frame");
  const first = timed ? await page.evaluate('quiradel.timing.firstFrame - quiradel.timing.lastGesture') : Date.now() - clicked;
  await page.wait("quiradel.status === 'ended' || quiradel.boxes.length > 0", 300000, 'the closing message');
  const t = await page.evaluate('({asked: quiradel.timing.partAsked || [], swaps: quiradel.swapTimes})');
  // Page times of the swaps, and the longest gap from the swap before each
  // part's first call for its pictures to the third swap after it.
  const swaps = t.swaps.filter((v, i) => i % 2 === 1);
  const at_change = changes.map((name, k) => {
    const asked = t.asked[k + 1];
    if (asked === undefined || asked === null) return null;
    let i = swaps.findIndex((s) => s > asked);
    if (i < 1) return null;
    let longest = 0;
    for (let j = i; j < Math.min(i + 3, swaps.length); ++j) longest = Math.max(longest, swaps[j] - swaps[j - 1]);
    return longest;
  });
  // The longest frame of all after part 1's first, the changes aside, for a
  // picture decoded in the background while a part plays.
  const demo = t.swaps.filter((v, i) => i % 2 === 0);
  let longest = 0;
  for (let j = 1; j < swaps.length; ++j) {
    const change = t.asked.some((a) => typeof a === 'number' && swaps[j - 1] <= a && a < swaps[Math.min(j + 2, swaps.length - 1)]);
    if (demo[j - 1] >= 0 && !change) longest = Math.max(longest, swaps[j] - swaps[j - 1]);
  }
  await page.close();
  return {dialog_ms: dialog, first_frame_ms: first, change_frame_ms: at_change, other_frame_ms: longest,
          transferred_mib: transferred / 1048576};
}

async function main() {
  const server = await browser.serve(site);
  const client = await browser.launch([], {gl: 'llvmpipe'});
  const runs = [];
  try {
    console.log(`web_loading: ${client.version}, WebGL on ${await (async () => {
      const p = await browser.open(client, 'about:blank');
      const r = await browser.renderer(p);
      await p.close();
      return r;
    })()}`);
    for (let r = 0; r < rounds; ++r) {
      const load = os.loadavg()[0];
      const one = await round(client, server);
      one.load = load;
      runs.push(one);
      console.log(`  round ${r + 1} (load ${load.toFixed(2)}): dialog ${one.dialog_ms.toFixed(0)} ms, ` +
        `part 1's first frame ${one.first_frame_ms.toFixed(0)} ms after the click, longest frame at ` +
        changes.map((c, k) => `${c} ${one.change_frame_ms[k] === null ? '?' : one.change_frame_ms[k].toFixed(0)} ms`).join(', ') +
        `, longest other frame ${one.other_frame_ms.toFixed(0)} ms, ${one.transferred_mib.toFixed(2)} MiB transferred`);
    }
  } finally {
    await client.close();
    await server.close();
  }
  const figures = {
    dialog_ms: spread(runs.map((r) => r.dialog_ms)),
    first_frame_ms: spread(runs.map((r) => r.first_frame_ms)),
    transferred_mib: spread(runs.map((r) => r.transferred_mib)),
    other_frame_ms: spread(runs.map((r) => r.other_frame_ms)),
  };
  changes.forEach((c, k) => { figures[`change_frame_ms.${c}`] = spread(runs.map((r) => r.change_frame_ms[k])); });
  const report = {link: '20 Mbit/s, 40 ms round trip', gl: 'llvmpipe', rounds,
    load: runs.map((r) => r.load), goals, figures};
  for (const [name, f] of Object.entries(figures)) {
    if (!f) continue;
    const goal = goals[name.split('.')[0]];
    console.log(`${name}: ${f.median.toFixed(name === 'transferred_mib' ? 2 : 0)} (${f.lowest.toFixed(1)} to ${f.highest.toFixed(1)})` +
      (goal === undefined ? '' : `, goal at most ${goal}${f.median <= goal ? '' : ' (missed)'}`));
  }
  fs.writeFileSync(out, JSON.stringify(report, null, 2) + '\n');
}

main().catch((e) => { console.error(e); process.exit(1); });
