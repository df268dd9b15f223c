// What every browser test shares: its paths from the command line, and its
// checks, each printed as it is made and counted for the exit status.
'use strict';

const path = require('path');

// The absolute path given as --name on the command line.
function arg(name) {
  const i = process.argv.indexOf(`--${name}`);
  if (i < 0) throw new Error(`--${name} is needed`);
  return path.resolve(process.argv[i + 1]);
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

module.exports = {arg, check, finish};
