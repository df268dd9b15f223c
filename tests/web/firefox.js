// Firefox for the web tests, in the shape of browser.js's Chromium: started on
// an Xvfb of its own (headless Firefox has no WebGL; under X it draws WebGL
// on Mesa's llvmpipe, as the capture does) with a throwaway profile whose
// prefs keep it off the network, and driven over WebDriver BiDi, which
// Firefox speaks itself, through websocket.js.
// The browser is found on PATH (firefox-esr, firefox) or in QUIRADEL_FIREFOX.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const websocket = require('./websocket.js');
const desktop = require('./desktop.js');
const {findProgram, serve, waitFor} = require('./browser.js');

function findFirefox() {
  return findProgram('QUIRADEL_FIREFOX', ['firefox-esr', 'firefox'],
                     'no firefox-esr on PATH (scripts/install_deps test installs it)');
}

// The profile's prefs: nothing of the browser's own on the network (updates,
// telemetry, remote settings, captive portal and connectivity probes, safe
// browsing lists, add-on and plugin updates, search engine updates, push,
// prefetching), no first-run or welcome pages, no session restore, and one
// CSS pixel to one device pixel. Any address that is not the loopback goes to
// a proxy on a closed port, so a call missed here fails at once instead of
// leaving the machine.
const quiet = {
  'app.update.disabledForTesting': true,
  'app.update.auto': false,
  'app.update.checkInstallTime': false,
  'app.normandy.enabled': false,
  'app.shield.optoutstudies.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.page': 0,
  'browser.startup.homepage': 'about:blank',
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.startup.firstrunSkipsHomepage': true,
  'startup.homepage_welcome_url': '',
  'startup.homepage_welcome_url.additional': '',
  'browser.aboutwelcome.enabled': false,
  'browser.newtabpage.enabled': false,
  'browser.newtab.preload': false,
  'browser.sessionstore.resume_from_crash': false,
  'browser.tabs.warnOnClose': false,
  'browser.warnOnQuit': false,
  'browser.uitour.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.policy.dataSubmissionPolicyBypassNotification': true,
  'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.unified': false,
  'toolkit.telemetry.archive.enabled': false,
  'toolkit.telemetry.server': 'data:,',
  'toolkit.startup.max_resumed_crashes': -1,
  'browser.crashReports.unsubmittedCheck.autoSubmit2': false,
  'services.settings.server': 'data:,',
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.http.speculative-parallel-limit': 0,
  'network.trr.mode': 5,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.safebrowsing.downloads.remote.enabled': false,
  'browser.safebrowsing.blockedURIs.enabled': false,
  'browser.safebrowsing.update.enabled': false,
  'extensions.update.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'extensions.blocklist.enabled': false,
  'media.gmp-manager.updateEnabled': false,
  'media.gmp-gmpopenh264.enabled': false,
  'browser.search.update': false,
  'browser.search.geoip.url': '',
  'geo.provider.network.url': '',
  'dom.push.connection.enabled': false,
  'dom.push.serverURL': '',
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 9,
  'network.proxy.no_proxies_on': '127.0.0.1,localhost',
  'network.proxy.allow_hijacking_localhost': false,
  'layout.css.devPixelsPerPx': '1.0',
  // WebGL's renderer named in full (llvmpipe and its version), not as a class.
  'webgl.sanitize-unmasked-renderer': false,
};

// The longest a command may go unanswered, a script's promise included.
const answer_ms = 180000;

function userJs(prefs) {
  return Object.entries(prefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join('');
}

// Starts the browser on an X server and a sound server of its own, with WebGL
// (options.webgl false turns it off with the browser's own pref) and any
// further prefs in options.prefs; resolves to a protocol client
// {send(method, params), on, log, close, version, name}.
// extra (Chromium's switches) has no meaning here; options.gl may only name
// the one GL Firefox has under Xvfb, Mesa's llvmpipe.
async function launch(extra = [], options = {}) {
  if (options.gl && options.gl !== 'llvmpipe') throw new Error(`Firefox here draws on llvmpipe, not ${options.gl}`);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quiradel-firefox-'));
  const profile = path.join(scratch, 'profile');
  const home = path.join(scratch, 'home');
  const sound = path.join(scratch, 'sound');
  for (const dir of [profile, home, sound]) fs.mkdirSync(dir);
  const prefs = {...quiet, ...(options.webgl === false ? {'webgl.disabled': true} : {}), ...(options.prefs || {})};
  fs.writeFileSync(path.join(profile, 'user.js'), userJs(prefs));
  let xvfb = null, pulse = null, browser = null;
  const stop = async () => {
    await desktop.end(browser);
    await desktop.end(pulse && pulse.process);
    await desktop.end(xvfb && xvfb.process);
    try { fs.rmSync(scratch, {recursive: true, force: true, maxRetries: 5}); } catch (e) { /* left in the temporary folder */ }
  };
  try {
    xvfb = await desktop.startXvfb(scratch);
    pulse = await desktop.startPulse(sound);
    const env = {...process.env, ...pulse.env, DISPLAY: xvfb.display, HOME: home, TMPDIR: scratch,
                 XDG_CACHE_HOME: path.join(home, '.cache'), XDG_CONFIG_HOME: path.join(home, '.config'),
                 MOZ_CRASHREPORTER_DISABLE: '1'};
    delete env.WAYLAND_DISPLAY;
    browser = desktop.own(child_process.spawn(findFirefox(),
      ['--remote-debugging-port=0', '--profile', profile, '--no-remote', '--new-instance',
       '--width', '1280', '--height', '1024', 'about:blank'],
      {stdio: ['ignore', 'ignore', 'pipe'], env, detached: true}), true);
    let log = '';
    const endpoint = await new Promise((resolve, reject) => {
      browser.on('error', reject);
      browser.on('exit', (code) => reject(new Error(`firefox ended (${code}) before its WebDriver BiDi was up: ${log}`)));
      browser.stderr.on('data', (d) => {
        log = (log + d).slice(-20000);
        const m = /WebDriver BiDi listening on (ws:\/\/[^\s]+)/.exec(log);
        if (m) resolve(m[1]);
      });
    });
    let next = 1;
    const waiting = new Map();
    const listeners = [];
    const closed = () => { for (const {reject} of waiting.values()) reject(new Error('the browser went away')); waiting.clear(); };
    const socket = await websocket.connect(`${endpoint.replace(/\/$/, '')}/session`, (message) => {
      if (message.type === 'event') {
        for (const l of listeners) l(message);
      } else if (message.id && waiting.has(message.id)) {
        const {resolve, reject} = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.type === 'error') reject(new Error(`${message.error}: ${message.message}`));
        else resolve(message.result);
      }
    }, closed);
    const client = {
      name: 'firefox',
      // A command, rejected if unanswered after answer_ms: a page that never
      // settles a promise fails the test with its name instead of hanging it.
      send(method, params = {}) {
        const id = next++;
        socket.send({id, method, params});
        return new Promise((resolve, reject) => {
          const timer = setTimeout(() => {
            waiting.delete(id);
            const e = new Error(`no answer to ${method} in ${answer_ms / 1000} s${params.expression ? ': ' + params.expression.slice(0, 200) : ''}`);
            e.unanswered = true;
            reject(e);
          }, answer_ms);
          const settle = (f) => (v) => { clearTimeout(timer); f(v); };
          waiting.set(id, {resolve: settle(resolve), reject: settle(reject)});
        });
      },
      on(listener) { listeners.push(listener); },
      log: () => log,
      async close() {
        socket.close();
        await stop();
      },
    };
    const session = await client.send('session.new', {capabilities: {}});
    client.version = `${session.capabilities.browserName} ${session.capabilities.browserVersion}`;
    await client.send('session.subscribe', {events: ['log.entryAdded']});
    return client;
  } catch (e) {
    await stop();
    throw e;
  }
}

// WebDriver's keys for the key codes the tests press; others as their name.
const keys = {13: '\uE007', 27: '\uE00C', 9: '\uE004', 32: ' ', 37: '\uE012', 38: '\uE013', 39: '\uE014', 40: '\uE015'};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A tab of its own at url; resolves to {evaluate, key, click, screenshot,
// wait, freeze, hide, viewport, console, close}. options.before is a script
// run in the page before any of its own.
async function open(client, url, options = {}) {
  const {context} = await client.send('browsingContext.create', {type: 'tab'});
  const consoleLines = [];
  client.on((m) => {
    if (m.method === 'log.entryAdded' && m.params.source && m.params.source.context === context)
      consoleLines.push(m.params.text);
  });
  if (options.before)
    await client.send('script.addPreloadScript', {functionDeclaration: `function () {\n${options.before}\n}`, contexts: [context]});
  // Until the new document is there, a script sent to the tab may go to the
  // blank one being replaced, and never be answered.
  await client.send('browsingContext.navigate', {context, url, wait: 'interactive'});
  const target = {context};
  const page = {
    context,
    // The value of a script expression (a promise's once it settles), as JSON.
    async evaluate(expression) {
      const r = await client.send('script.evaluate', {
        expression: `Promise.resolve((\n${expression}\n)).then(function (v) { return v === undefined ? undefined : JSON.stringify(v); })`,
        target, awaitPromise: true, resultOwnership: 'none'});
      if (r.type === 'exception') throw new Error(`${expression}: ${r.exceptionDetails.text}`);
      return r.result.type === 'string' ? JSON.parse(r.result.value) : undefined;
    },
    // A key pressed and released, as the user would: a trusted event, a gesture.
    async key(code, name) {
      const value = keys[code] || name;
      await client.send('input.performActions', {context, actions: [
        {type: 'key', id: 'keyboard', actions: [{type: 'keyDown', value}, {type: 'keyUp', value}]}]});
    },
    async click(x, y) {
      await client.send('input.performActions', {context, actions: [
        {type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions: [
          {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
          {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]}]});
    },
    async screenshot(file) {
      const r = await client.send('browsingContext.captureScreenshot', {context});
      fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
    },
    wait: (expression, ms, what) => waitFor(page, expression, ms, what),
    // Firefox cannot freeze a page from outside: its main thread is held
    // busy by a script of the page's own for ms instead (the audio thread
    // plays on meanwhile).
    async freeze(ms) {
      await page.evaluate(`(function () { var end = performance.now() + ${ms}; while (performance.now() < end) {} })()`);
    },
    // Another tab brought to the front for ms, then this one again; whether
    // this page was hidden meanwhile.
    async hide(ms) {
      const other = await client.send('browsingContext.create', {type: 'tab'});
      await client.send('browsingContext.activate', {context: other.context});
      const hidden = await page.wait('document.visibilityState === "hidden"', 3000, 'the page hidden').catch(() => false);
      await sleep(ms);
      await client.send('browsingContext.activate', {context});
      await client.send('browsingContext.close', {context: other.context});
      return hidden;
    },
    // The page's viewport, in CSS pixels.
    viewport: (width, height) => client.send('browsingContext.setViewport', {context, viewport: {width, height}}),
    console: consoleLines,
    close: () => client.send('browsingContext.close', {context}),
  };
  return page;
}

const {clickControl, frame, renderer} = require('./browser.js');

module.exports = {serve, launch, open, clickControl, frame, renderer};
