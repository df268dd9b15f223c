// The picture against the music in headless Chromium, on the page's own clock:
// at every swap the demo time drawn is set beside the audio clock as heard (the
// audio context's output timestamp brought forward to the swap), over a run,
// after the page was frozen for 5 s, and after it was hidden for 3 s behind
// another tab; each time the two must be within 20 ms of each other again
// within a second.
//
//   node sync_test.js --site DIR
'use strict';

const browser = require('./browser.js');
const {check, onSite} = require('./checks.js');

const bound_ms = 20;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The largest gap between the demo time and the music as heard over the swaps
// of the last second, in ms, and how many swaps that was.
async function worst_gap(page) {
  const log = await page.evaluate('quiradel.swapLog.filter(function (e) { return e.now > performance.now() - 1000; })');
  let worst = 0;
  for (const e of log) {
    const heard = e.performanceTime > 0
      ? (e.contextTime + Math.min(Math.max(e.now - e.performanceTime, 0), 40) / 1000 - e.started) * 1000
      : (e.currentTime - e.latency - e.started) * 1000;
    worst = Math.max(worst, Math.abs(e.demo - heard));
  }
  return {worst, swaps: log.length};
}

// Judged over the second after the page draws again: how soon a loaded
// machine's browser draws after a freeze or a hidden tab is its own affair.
async function settled(page, what) {
  const since = await page.evaluate('performance.now()');
  await page.wait(`quiradel.swapLog.filter(function (e) { return e.now > ${since}; }).length >= 2`, 30000,
                  `${what}: frames again`);
  await sleep(1000);
  const gap = await worst_gap(page);
  check(gap.swaps >= 2 && gap.worst <= bound_ms,
        `${what}: the picture is within ${gap.worst.toFixed(1)} ms of the music over ${gap.swaps} swaps`);
}

onSite(async (server, client) => {
  const page = await browser.open(client, server.url);
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  // Windowed: a page brought back to the front leaves fullscreen, which is the demo's Escape.
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  await page.key(13, 'Enter');
  await page.wait('quiradel.music !== null && quiradel.music.startedAt !== null && quiradel.lastDemoTime > 2000', 30000, 'the music');
  await settled(page, 'playing');

  const before = await page.evaluate('quiradel.lastDemoTime');
  await page.send('Page.setWebLifecycleState', {state: 'frozen'});
  await sleep(5000);
  await page.send('Page.setWebLifecycleState', {state: 'active'});
  await settled(page, 'after a 5 s freeze');
  const after = await page.evaluate('quiradel.lastDemoTime');
  console.log(`     the demo time moved ${after - before} ms over the freeze and the second after it`);

  const other = await browser.open(client, 'about:blank');
  await other.send('Page.bringToFront');
  const hidden = await page.wait('document.visibilityState === "hidden"', 3000, 'the page hidden').catch(() => false);
  await sleep(3000);
  await page.send('Page.bringToFront');
  await other.close();
  if (hidden) await settled(page, 'after 3 s hidden behind another tab');
  else console.log('     (this browser keeps a headless page visible behind another tab: not tried)');
  await page.close();
});
