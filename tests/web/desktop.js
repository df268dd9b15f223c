// What a browser needs around it to draw and play as on a desktop: an X
// server (Xvfb) on a free display and a sound server (PulseAudio with a null
// sink, which plays at the pace of a real card), each of the test's own in a
// folder of its own, and their ends.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Ends a process of ours and waits for it: SIGTERM, then its whole group
// after ms (for one started detached, its children too).
function end(child, ms = 5000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const timer = setTimeout(() => {
      try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { child.kill('SIGKILL'); }
    }, ms);
    child.on('exit', () => { clearTimeout(timer); done(); });
    child.kill('SIGTERM');
  });
}

// Xvfb on a free display; resolves to {display, process}.
function startXvfb(dir, screen = '1280x1024x24') {
  const log = path.join(dir, 'xvfb.log');
  const xvfb = child_process.spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp', '-noreset'],
    {stdio: ['ignore', 'ignore', fs.openSync(log, 'w'), 'pipe']});
  return new Promise((resolve, reject) => {
    let number = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${fs.readFileSync(log, 'utf8')}`)));
    xvfb.stdio[3].on('data', (d) => {
      number += d;
      if (number.includes('\n')) resolve({display: `:${number.trim()}`, process: xvfb});
    });
  });
}

// PulseAudio with a null sink as its default, on a socket in dir; resolves to
// {env (what a client needs to reach it), process}.
async function startPulse(dir) {
  const runtime = path.join(dir, 'runtime');
  fs.mkdirSync(runtime, {mode: 0o700});
  const socket = path.join(dir, 'native');
  fs.writeFileSync(path.join(dir, 'server.pa'),
    `load-module module-native-protocol-unix auth-anonymous=1 socket=${socket}\n` +
    'load-module module-null-sink sink_name=quiradel_null rate=48000 channels=2\n' +
    'set-default-sink quiradel_null\n');
  const log = path.join(dir, 'pulse.log');
  const env = {HOME: dir, XDG_RUNTIME_DIR: runtime, PULSE_RUNTIME_PATH: runtime};
  const pulse = child_process.spawn('pulseaudio',
    ['-n', '-F', path.join(dir, 'server.pa'), '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no'],
    {stdio: ['ignore', fs.openSync(log, 'w'), fs.openSync(log, 'a')],
     env: {...process.env, ...env, PULSE_STATE_PATH: path.join(dir, 'state')}});
  let failed = null;
  pulse.on('error', (e) => { failed = e; });
  for (let i = 0; i < 200 && !fs.existsSync(socket); ++i) {
    if (failed || pulse.exitCode !== null) break;
    await sleep(50);
  }
  if (!fs.existsSync(socket)) {
    await end(pulse);
    throw new Error(`PulseAudio did not start: ${failed ? failed.message : fs.readFileSync(log, 'utf8')}`);
  }
  return {env: {...env, PULSE_SERVER: `unix:${socket}`}, process: pulse};
}

module.exports = {end, startXvfb, startPulse};
