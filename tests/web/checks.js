// What every browser test shares: its paths and browser from the command
// line, its checks, each printed as it is made and counted for the exit
// status, and the site served to a browser for the test's length.
'use strict';

const path = require('path');

// The absolute path given as --name on the command line.
function arg(name) {
  const i = process.argv.indexOf(`--${name}`);
  if (i < 0) throw new Error(`--${name} is needed`);
  return path.resolve(process.argv[i + 1]);
}

// The driver of the browser named by --browser: browser.js's Chromium (the
// default) or firefox.js's Firefox, both in one shape.
const drivers = {chromium: './browser.js', firefox: './firefox.js'};
function driver() {
  const i = process.argv.indexOf('--browser');
  const name = i < 0 ? 'chromium' : process.argv[i + 1];
  if (!drivers[name]) throw new Error(`no browser called ${name} (${Object.keys(drivers).join(', ')})`);
  return require(drivers[name]);
}

let passed = 0, failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passed++; else failed++;
}

// Prints the tally and ends the process: 1 if any check failed.
function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// Starts a browser with launch() and runs body(client) in it, counting what
// it throws as a failed check and closing the browser whatever happened.
// Firefox's audio remoting can deadlock as an AudioContext starts (about one
// start in a hundred here; its page then never answers again): a run whose
// browser stopped answering is made once more in a new browser, its checks
// counted afresh, and said so.
async function inBrowser(launch, body) {
  const before = {passed, failed};
  for (let attempt = 1; ; attempt++) {
    const client = await launch();
    let hung = null;
    try {
      await body(client);
    } catch (e) {
      if (e.unanswered && attempt === 1) hung = e; else check(false, e.message);
    } finally {
      await client.close();
    }
    if (!hung) return;
    console.log(`the browser stopped answering (${hung.message.split(':')[0]}): the run is made once more in a new browser`);
    ({passed, failed} = before);
  }
}

// Serves the --site folder, runs body(server, client) in a browser (as
// inBrowser does), closes the server and ends with the tally.
async function onSite(body, switches) {
  const browser = driver();
  const server = await browser.serve(arg('site'));
  await inBrowser(() => browser.launch(switches), (client) => body(server, client));
  await server.close();
  finish();
}

module.exports = {arg, driver, check, finish, inBrowser, onSite};
