// The site over a slow link in headless Chromium (the browser's own network
// emulation: 20 Mbit/s, 40 ms round trip): the dialog comes before the
// pictures have, with the download's progress on the page; "Let's GO!" at once
// waits for the rest with the progress shown; then the demo plays every part
// on the virtual clock to its closing message with no file missing.
//
//   node loading_test.js --site DIR
'use strict';

const browser = require('./browser.js');
const {check, onSite} = require('./checks.js');

const progress = "(function () { var l = document.getElementById('loading'); return l && l.style.display === 'block' && document.getElementById('loading-bytes').textContent; })()";

onSite(async (server, client) => {
  const page = await browser.open(client, 'about:blank');
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
    {offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8});
  const start = Date.now();
  await page.send('Page.navigate', {url: `${server.url}?clock=virtual&fps=30&yield=timeout`});
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  const dialog_ms = Date.now() - start;
  const shown = await page.evaluate(progress);
  check(Boolean(shown), `the dialog after ${dialog_ms} ms, with the download's progress beside it (${shown})`);
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  await page.key(13, 'Enter');
  const waiting = await page.wait(`quiradel.status === 'playing' || ${progress}`, 5000, 'the wait').catch(() => false);
  const clicked = Date.now();
  await page.wait("quiradel.status === 'playing' && quiradel.swaps > 0", 120000, 'the first frame');
  console.log(`     the first frame ${Date.now() - clicked} ms after "Let's GO!"`);
  check(waiting !== false, `after "Let's GO!" the page shows the progress or plays (${waiting})`);
  await page.wait("quiradel.boxes.length > 0", 600000, 'the closing message');
  const ending = await page.evaluate('({boxes: quiradel.boxes, missing: quiradel.files.length})');
  const missing = page.console.filter((l) => /did not arrive/.test(l));
  check(ending.boxes[0].text === 'not final ;)' && ending.boxes[0].demoTime >= 124000 && missing.length === 0,
        `every part played to the closing message ("${ending.boxes[0].text}" at ${ending.boxes[0].demoTime} ms), no file missing${missing.length ? ': ' + missing.join('; ') : ''}`);
  await page.close();
});
