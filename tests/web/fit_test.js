// A demo larger than the page, in a browser: 1024x768 windowed in a
// 1280x640 page is scaled down whole at its own shape (4:3), not cropped, and
// follows the page when it grows; the canvas keeps its own pixels.
//
//   node fit_test.js --site DIR [--browser chromium|firefox]
'use strict';

const {check, driver, onSite} = require('./checks.js');

const browser = driver();

const place = "(function () { var r = document.getElementById('stage').getBoundingClientRect(); var c = document.getElementById('screen'); return {left: r.left, top: r.top, width: r.width, height: r.height, pixels: c.width + 'x' + c.height, page: innerWidth + 'x' + innerHeight}; })()";

function fits(p, width, height) {
  return p.left >= 0 && p.top >= 0 && p.left + p.width <= width + 0.5 && p.top + p.height <= height + 0.5 &&
         Math.abs(p.width / p.height - 4 / 3) < 0.01;
}

onSite(async (server, client) => {
  const page = await browser.open(client, `${server.url}?clock=virtual&yield=timeout`);
  await page.viewport(1280, 640);
  await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
  await browser.clickControl(page, '1024x768');
  await browser.clickControl(page, /^Fullscreen/);
  await page.wait('quiradel.events.length === 0', 5000);
  await page.key(13, 'Enter');
  await page.wait("quiradel.status === 'playing' && quiradel.swaps > 2", 30000, 'the demo window');
  const small = await page.evaluate(place);
  check(small.pixels === '1024x768' && fits(small, 1280, 640) && Math.round(small.height) === 640,
        `in ${small.page} the ${small.pixels} picture is shown whole at ${small.width}x${small.height}, at (${small.left}, ${small.top})`);
  await page.viewport(1600, 1000);
  await page.wait("innerWidth === 1600", 5000, 'the larger page');
  // The page's resize event comes before its next display frames.
  await page.evaluate('new Promise(function (r) { requestAnimationFrame(function () { requestAnimationFrame(r); }); })');
  const roomy = await page.evaluate(place);
  check(roomy.width === 1024 && roomy.height === 768 && fits(roomy, 1600, 1000),
        `in ${roomy.page} it is shown at its own size, ${roomy.width}x${roomy.height}`);
  await page.close();
});
