// What a visitor is told when the demo cannot play, in a browser: no
// WebGL (the page says so, and the demo's own box comes when it makes its GL
// context), no Web Audio, and each of the site's program files not arriving.
// Each case must show a plain message on the page that names the cause.
//
//   node trouble_test.js --site DIR [--browser chromium|firefox]
'use strict';

const {arg, check, driver, finish, inBrowser} = require('./checks.js');

const browser = driver();

const problem_text = "(function () { var p = document.getElementById('problem'); return p && p.style.display === 'block' && p.textContent; })()";

// The page's message in this case, or '' when none comes within ms.
async function message_of(page, ms) {
  return page.wait(problem_text, ms, 'the message').catch(() => '');
}

async function main() {
  const site = arg('site');
  try {
    // No WebGL: the browser's own switch or pref turns it off.
    {
      const server = await browser.serve(site);
      await inBrowser(() => browser.launch([], {webgl: false}), async (client) => {
        const page = await browser.open(client, server.url);
        const text = await message_of(page, 30000);
        check(/WebGL/.test(text), `no WebGL: the page says "${text}"`);
        await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
        await browser.clickControl(page, /^Fullscreen/);
        await page.wait('quiradel.events.length === 0', 5000);
        await page.key(13, 'Enter');
        const box = await page.wait("quiradel.boxes.length > 0 && quiradel.boxes[0]", 20000, 'a box').catch(() => null);
        check(box && box.text === "Can't Create A GL Rendering Context.",
              `no WebGL: the demo's box says "${box ? box.text : '(none)'}"`);
      });
      await server.close();
    }

    const server_missing = async (missing, before, what, pattern) => {
      const server = await browser.serve(site, {missing});
      const client = await browser.launch();
      try {
        const page = await browser.open(client, server.url, {before});
        const text = await message_of(page, 30000);
        check(pattern.test(text), `${what}: the page says "${text}"`);
      } finally {
        await client.close();
        await server.close();
      }
    };
    await server_missing([], 'window.AudioContext = undefined; window.webkitAudioContext = undefined;',
                         'no Web Audio', /Web Audio/);
    for (const file of ['quiradel.js', 'files.json', 'quiradel.wasm'])
      await server_missing([file], undefined, `${file} not there`, new RegExp(file.replace('.', '\\.')));
  } catch (e) {
    check(false, e.message);
  }
  finish();
}

main();
