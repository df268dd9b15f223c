// The picture against the music in a browser, on the page's own clock: at
// every swap the demo time drawn is set beside the audio clock as heard (the
// audio context's output timestamp brought forward to the swap), over a run,
// after the page was frozen for 5 s (Firefox: its main thread held busy),
// after the sound stalled for 3 s, and after it was hidden for 3 s behind
// another tab; each time the two must be within 20 ms of each other again
// within a second. The demo is started twice, by Enter alone and by the mouse
// alone: either way the music starts only once the audio context runs, and
// the picture waits for it.
//
//   node sync_test.js --site DIR [--browser chromium|firefox]
'use strict';

const {check, driver, onSite} = require('./checks.js');

const browser = driver();

const bound_ms = 20;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The largest gap between the demo time and the music as heard over the swaps
// of the last second, in ms, and how many swaps that was. Heard: no sooner
// than the context's output timestamp (brought forward to the swap) says, nor
// than its current time less the latencies it reports (which Firefox's
// timestamp leaves out).
async function worst_gap(page) {
  const log = await page.evaluate('quiradel.swapLog.filter(function (e) { return e.now > performance.now() - 1000; })');
  let worst = 0;
  for (const e of log) {
    const rendered = e.currentTime - e.latency;
    const heard = (e.performanceTime > 0
      ? Math.min(rendered, e.contextTime + Math.min(Math.max(e.now - e.performanceTime, 0), 40) / 1000)
      : rendered) * 1000 - e.started * 1000;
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

// The music's start, once the demo was started by keys or the mouse: the
// context was running when the music started, and it runs.
async function started(page, how, pressed) {
  await page.wait('quiradel.music !== null && quiradel.music.startedAt !== null && quiradel.lastDemoTime > 2000', 30000, `the music (${how})`);
  const music = await page.evaluate('({state: quiradel.music.contextState, now: quiradel.audio.state, first: quiradel.swapLog[0]})');
  check(music.state === 'running' && music.now === 'running' && music.first.state === 'running',
        `started by ${how}: the music started once the audio context ran (${music.state}, then ${music.now})`);
  console.log(`     the first swap with the music ${(music.first.now - pressed).toFixed(0)} ms after the gesture: demo time ${music.first.demo} ms, ${((music.first.currentTime - music.first.started) * 1000).toFixed(0)} ms into the music, output latency ${(music.first.latency * 1000).toFixed(1)} ms`);
  await settled(page, `started by ${how}`);
}

onSite(async (server, client) => {
  console.log(`browser: ${client.version}`);
  // Enter alone in the dialog: a key is the only gesture the page has seen.
  const keys = await browser.open(client, server.url);
  await keys.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  const pressed = await keys.evaluate('performance.now()');
  await keys.key(13, 'Enter');
  await started(keys, 'Enter alone', pressed);
  await keys.close();

  const page = await browser.open(client, server.url);
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  // Windowed: a page brought back to the front leaves fullscreen, which is the demo's Escape.
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  const clicked = await page.evaluate('performance.now()');
  await browser.clickControl(page, "Let's GO!");
  await started(page, 'the mouse', clicked);

  const before = await page.evaluate('quiradel.lastDemoTime');
  await page.freeze(5000);
  await settled(page, 'after a 5 s freeze');
  const after = await page.evaluate('quiradel.lastDemoTime');
  console.log(`     the demo time moved ${after - before} ms over the freeze and the second after it`);

  // The sound stalled under the page (its context suspended for 3 s): the
  // picture waits with it.
  const stalled_from = await page.evaluate('quiradel.audio.suspend().then(function () { return quiradel.lastDemoTime; })');
  await sleep(3000);
  const stalled_to = await page.evaluate('quiradel.lastDemoTime');
  await page.evaluate('quiradel.audio.resume().then(function () { return true; })');
  check(stalled_to - stalled_from <= 100, `while the sound stalled the picture waited (it moved ${stalled_to - stalled_from} ms in 3 s)`);
  await settled(page, 'after the sound stalled for 3 s');

  const hidden = await page.hide(3000);
  if (hidden) await settled(page, 'after 3 s hidden behind another tab');
  // Firefox on its X server always hides a tab behind another.
  else if (client.name === 'firefox') check(false, 'the page was hidden behind another tab');
  else console.log('     (this browser keeps a headless page visible behind another tab: not tried)');
  await page.close();
});
