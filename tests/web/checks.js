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

// Serves the --site folder, starts the browser, runs body(server, client),
// counts what it throws as a failed check, closes both whatever happened and
// ends with the tally.
async function onSite(body, switches) {
  const browser = driver();
  const server = await browser.serve(arg('site'));
  const client = await browser.launch(switches);
  try {
    await body(server, client);
  } catch (e) {
    check(false, e.message);
  } finally {
    await client.close();
    await server.close();
  }
  finish();
}

module.exports = {arg, driver, check, finish, onSite};
