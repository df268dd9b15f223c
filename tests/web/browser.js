// Headless Chromium for the web tests and the bench: the site served on
// loopback by a small static server, the browser started with SwiftShader's
// WebGL (or Mesa's llvmpipe through ANGLE's GL back end, which draws as the
// native build does) and driven over the DevTools protocol on a pipe (no
// client library).
// The browser is found on PATH (chromium) or in QUIRADEL_CHROMIUM.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.ttf': 'font/ttf'};

// Serves dir on 127.0.0.1 at a free port; resolves to {url, close}. The names
// in options.missing are answered 404, as if they were not there; those in
// options.hold ({name: {tail, released}}) come but for their last tail bytes,
// which follow once the promise released resolves.
function serve(dir, options = {}) {
  const missing = new Set(options.missing || []);
  // name -> {tail: bytes, released: promise}: the file's last bytes wait for it.
  const holds = new Map(Object.entries(options.hold || {}));
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory() ||
        missing.has(path.basename(file))) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    const held = holds.get(path.basename(file));
    if (!held) {
      fs.createReadStream(file).pipe(res);
      return;
    }
    // All but the file's tail at once; the tail once the test lets it go.
    const bytes = fs.readFileSync(file);
    const cut = Math.max(0, bytes.length - held.tail);
    res.write(bytes.subarray(0, cut));
    held.released.then(() => res.end(bytes.subarray(cut)));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

// The program named by the environment variable, else the first of names on
// PATH; what the error says when there is none.
function findProgram(variable, names, missing) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error(missing);
}

function findChromium() {
  return findProgram('QUIRADEL_CHROMIUM', ['chromium', 'chromium-browser'],
                     'no chromium on PATH (scripts/install_deps test installs it)');
}

// WebGL's switches for each GL: SwiftShader, or the system's Mesa (llvmpipe
// here) through EGL, which Chromium would otherwise refuse as blocklisted.
const gls = {
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  llvmpipe: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'],
};

// Starts the browser, with any further switches of its own and WebGL on
// options.gl (SwiftShader unless told), or none if options.webgl is false;
// resolves to a protocol client {send(method, params, session), on, close,
// version, name}.
function launch(extra = [], options = {}) {
  const gl = gls[options.gl || 'swiftshader'];
  if (!gl) throw new Error(`no GL called ${options.gl}`);
  if (options.webgl === false) extra = ['--disable-3d-apis', ...extra];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quiradel-chromium-'));
  const args = ['--headless=new', ...gl,
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    '--window-size=1280,1024', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    ...extra, 'about:blank'];
  // Chromium refuses to start as root with its sandbox on; other users keep it.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  // Its own scratch files (org.chromium.Chromium.*) go in the profile, which is removed.
  const browser = child_process.spawn(findChromium(), args,
    {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], env: {...process.env, TMPDIR: profile}});
  let log = '';
  browser.stderr.on('data', (d) => { log = (log + d).slice(-20000); });
  const out = browser.stdio[3];
  const input = browser.stdio[4];
  let next = 1;
  const waiting = new Map();
  const listeners = [];
  let buffered = '';
  input.on('data', (chunk) => {
    buffered += chunk.toString('utf8');
    let end;
    while ((end = buffered.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffered.slice(0, end));
      buffered = buffered.slice(end + 1);
      if (message.id && waiting.has(message.id)) {
        const {resolve, reject} = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of listeners) l(message);
      }
    }
  });
  const client = {
    name: 'chromium',
    send(method, params = {}, sessionId = undefined) {
      const id = next++;
      const message = {id, method, params};
      if (sessionId) message.sessionId = sessionId;
      out.write(JSON.stringify(message) + '\0');
      return new Promise((resolve, reject) => waiting.set(id, {resolve, reject}));
    },
    on(listener) { listeners.push(listener); },
    log: () => log,
    close() {
      browser.kill('SIGTERM');
      return new Promise((done) => {
        const timer = setTimeout(() => { browser.kill('SIGKILL'); }, 5000);
        browser.on('exit', () => {
          clearTimeout(timer);
          // The browser's helpers may still be writing into the profile for a moment.
          setTimeout(() => { try { fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5}); } catch (e) { /* left in the temporary folder */ } done(); }, 200);
        });
      });
    },
  };
  return new Promise((resolve, reject) => {
    browser.on('error', reject);
    client.send('Browser.getVersion').then((v) => { client.version = v.product; resolve(client); }, reject);
  });
}

// Polls the expression on a page (either browser's) until it is truthy; its
// value, or an error after ms.
async function waitFor(page, expression, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await page.evaluate(expression);
    if (v) return v;
    if (Date.now() > end) throw new Error(`waited ${ms} ms for ${what || expression}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A page of its own at url; resolves to {send, evaluate, key, click, screenshot,
// wait, freeze, hide, viewport, console, close}.
// options.before is a script run in the page before any of its own.
async function open(client, url, options = {}) {
  const {targetId} = await client.send('Target.createTarget', {url: 'about:blank'});
  const {sessionId} = await client.send('Target.attachToTarget', {targetId, flatten: true});
  const consoleLines = [];
  client.on((m) => {
    if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled')
      consoleLines.push(m.params.args.map((a) => a.value).join(' '));
  });
  await client.send('Runtime.enable', {}, sessionId);
  await client.send('Page.enable', {}, sessionId);
  if (options.before)
    await client.send('Page.addScriptToEvaluateOnNewDocument', {source: options.before}, sessionId);
  await client.send('Page.navigate', {url}, sessionId);
  const page = {
    // A DevTools command of the page's own session.
    send: (method, params = {}) => client.send(method, params, sessionId),
    async evaluate(expression) {
      const r = await client.send('Runtime.evaluate',
        {expression, returnByValue: true, awaitPromise: true}, sessionId);
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
      return r.result.value;
    },
    // A key pressed and released, as the user would: a trusted event, a gesture.
    async key(code, name) {
      const base = {windowsVirtualKeyCode: code, nativeVirtualKeyCode: code, key: name, code: name};
      await client.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base}, sessionId);
      await client.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base}, sessionId);
    },
    async click(x, y) {
      for (const type of ['mousePressed', 'mouseReleased'])
        await client.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1}, sessionId);
    },
    async screenshot(file) {
      const r = await client.send('Page.captureScreenshot', {format: 'png'}, sessionId);
      fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
    },
    wait: (expression, ms, what) => waitFor(page, expression, ms, what),
    // The page frozen, as the browser freezes a page in the background, for ms.
    async freeze(ms) {
      await page.send('Page.setWebLifecycleState', {state: 'frozen'});
      await new Promise((r) => setTimeout(r, ms));
      await page.send('Page.setWebLifecycleState', {state: 'active'});
    },
    // Another page brought to the front for ms, then this one again; whether
    // this page was hidden meanwhile.
    async hide(ms) {
      const other = await open(client, 'about:blank');
      await other.send('Page.bringToFront');
      const hidden = await page.wait('document.visibilityState === "hidden"', 3000, 'the page hidden').catch(() => false);
      await new Promise((r) => setTimeout(r, ms));
      await page.send('Page.bringToFront');
      await other.close();
      return hidden;
    },
    // The page's viewport, in CSS pixels.
    viewport: (width, height) => page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: false}),
    console: consoleLines,
    close: () => client.send('Target.closeTarget', {targetId}),
  };
  return page;
}

// Clicks the open dialog's control of that label (a string, or a RegExp for a
// label whose end varies, "Fullscreen ..." say) where a viewer would: a radio
// button or check box on its circle or box at its left, a button in its middle.
async function clickControl(page, label) {
  const matches = label instanceof RegExp
    ? `new RegExp(${JSON.stringify(label.source)}).test(c.text)`
    : `c.text === ${JSON.stringify(label)}`;
  const at = await page.evaluate(`(function () {
    var c = quiradel.controls.find(function (c) { return ${matches}; });
    if (!c) return null;
    var r = document.getElementById('dialog').getBoundingClientRect();
    return {text: c.text, x: r.left + c.x, y: r.top + c.y, width: c.width, height: c.height};
  })()`);
  if (!at) throw new Error(`no control "${label}" in the dialog`);
  const x = at.text.startsWith("Let's") ? at.x + at.width / 2 : at.x + 6;
  await page.click(x, at.y + at.height / 2);
}

// A frame the page grabbed, bottom row first as WebGL reads it, turned top
// row first: {width, height, rgba}.
function frame(grab) {
  const bytes = Buffer.from(grab.rgba, 'base64');
  const rgba = Buffer.alloc(bytes.length);
  const stride = grab.width * 4;
  for (let y = 0; y < grab.height; ++y)
    bytes.copy(rgba, (grab.height - 1 - y) * stride, y * stride, (y + 1) * stride);
  return {width: grab.width, height: grab.height, rgba};
}

// The renderer WebGL names in a page: "ANGLE (Mesa/X.org, llvmpipe ...)" say.
function renderer(page) {
  return page.evaluate(`(function () {
    var gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return 'no WebGL';
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
  })()`);
}

module.exports = {serve, launch, open, clickControl, frame, renderer, findProgram, waitFor};
