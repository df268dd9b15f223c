// Quads as the web's GL layer cuts them into triangles, in headless Chromium
// on llvmpipe (WebGL through ANGLE's GL back end), against the same
// immediate-mode calls on Mesa natively (quiradel-quad-fixture): each quad's
// corners of different colours, so a quad cut along its other diagonal moves
// most of its pixels. The bound is the frame check's: at most 1 pixel in
// 10,000 more than 3 levels off in any channel; when more are, both pictures
// are kept in the artefacts folder.
//
//   node quad_cut_test.js --page DIR --native PATH --artefacts DIR
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const browser = require('./browser.js');
const {arg, check, finish} = require('./checks.js');
const png = require('./png.js');

const levels = 3;

function native(exe) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quiradel-quads-'));
  try {
    const file = path.join(scratch, 'quads.rgba');
    const r = child_process.spawnSync(exe, [file], {encoding: 'utf8'});
    if (r.status !== 0) throw new Error(`quiradel-quad-fixture: status ${r.status} ${r.stderr}`);
    return fs.readFileSync(file);
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

async function main() {
  const page_dir = arg('page'), exe = arg('native'), artefacts = arg('artefacts');
  const want = native(exe);
  const server = await browser.serve(page_dir);
  const client = await browser.launch([], {gl: 'llvmpipe'});
  try {
    const page = await browser.open(client, server.url);
    const gl = await browser.renderer(page);
    check(/llvmpipe/.test(gl), `WebGL draws on llvmpipe, as Mesa does natively (${gl})`);
    const got = await page.wait('window.quadFixture', 30000, 'the fixture drawn');
    if (got.error) throw new Error(got.error);
    const rgba = Buffer.from(got.rgba, 'base64');
    check(rgba.length === want.length, `the page's picture is ${got.width} x ${got.height}, as the native one`);
    let off = 0, largest = 0, lit = 0;
    for (let i = 0; i + 3 < Math.min(rgba.length, want.length); i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(rgba[i + k] - want[i + k]));
      if (d > levels) off++;
      largest = Math.max(largest, d);
      if (want[i] + want[i + 1] + want[i + 2] > 3 * 40) lit++;
    }
    const pixels = want.length / 4;
    // The quads cover a good share of the picture, so a cut moves many pixels.
    check(lit > pixels / 5, `the quads cover ${(100 * lit / pixels).toFixed(0)} % of the native picture`);
    check(off <= pixels / 10000,
          `${off} pixels off by more than ${levels} levels (at most ${Math.floor(pixels / 10000)}; largest difference ${largest})`);
    if (off > pixels / 10000) {
      fs.mkdirSync(artefacts, {recursive: true});
      png.write(path.join(artefacts, 'quads_web.png'), {width: got.width, height: got.height, rgba});
      png.write(path.join(artefacts, 'quads_native.png'), {width: got.width, height: got.height, rgba: want});
      console.log(`both pictures are in ${artefacts}`);
    }
    await page.close();
  } catch (e) {
    check(false, e.message);
  } finally {
    await client.close();
    await server.close();
  }
  finish();
}

main();
