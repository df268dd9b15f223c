// A browser whose WebGL will not build the demo's shaders, in headless
// Chromium: the browser's answer made false for one shader's compile, or for
// one program's link, by a script run before the page's own. Each time the
// console says which and why, and the demo shows its own box for a context it
// cannot draw with, rather than drawing nothing.
//
//   node shader_test.js --site DIR
'use strict';

const browser = require('./browser.js');
const {check, onSite} = require('./checks.js');

// The answer refused, the console line it must bring.
const cases = [
  ['compile', `(function () {
     var P = WebGLRenderingContext.prototype, f = P.getShaderParameter, seen = 0;
     P.getShaderParameter = function (s, name) {
       var v = f.apply(this, arguments);
       return name === this.COMPILE_STATUS && ++seen === 3 ? false : v;
     };
   })();`, /a generated shader does not compile/],
  ['link', `(function () {
     var P = WebGLRenderingContext.prototype, f = P.getProgramParameter, seen = 0;
     P.getProgramParameter = function (p, name) {
       var v = f.apply(this, arguments);
       return name === this.LINK_STATUS && ++seen === 4 ? false : v;
     };
   })();`, /the generated shaders \(texturing 1, fog 1\) do not link/],
];

onSite(async (server, client) => {
  for (const [what, before, said] of cases) {
    const page = await browser.open(client, `${server.url}?clock=virtual&fps=30&yield=timeout`, {before});
    await page.wait("window.quiradel && quiradel.status === 'dialog' && quiradel.controls.length > 0", 60000, 'the dialog');
    await browser.clickControl(page, /^Fullscreen/);
    await page.wait('quiradel.events.length === 0', 5000);
    await page.key(13, 'Enter');
    const box = await page.wait('quiradel.boxes.length > 0 && quiradel.boxes[0]', 20000, 'a box').catch(() => null);
    check(box && box.text === "Can't Create A GL Rendering Context.",
          `a ${what} refused: the demo's box says "${box ? box.text : '(none)'}"`);
    const line = page.console.find((l) => said.test(l));
    check(!!line, `a ${what} refused: the console says so${line ? ` ("${line.split('\n')[0]}")` : ''}`);
    const frames = await page.evaluate('quiradel.swaps');
    check(frames === 0, `a ${what} refused: no frame drawn (${frames})`);
    await page.close();
  }
});
