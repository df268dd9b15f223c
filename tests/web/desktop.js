// What a browser needs around it to draw and play as on a desktop: an X
// server (Xvfb) on a free display and a sound server (PulseAudio with a null
// sink, which plays at the pace of a real card), each of the test's own in a
// folder of its own, and their ends.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The servers and browsers started here and not yet ended, killed at once
// should this process end before it ends them (a failed check's exit, ctest's
// timeout, Ctrl-C): none is left running on a display or a socket.
const live = new Set();
function own(child, group = false) {
  live.add({child, group});
  return child;
}
process.on('exit', () => {
  for (const {child, group} of live) {
    try { process.kill(group ? -child.pid : child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
  }
});
for (const [signal, code] of [['SIGTERM', 143], ['SIGINT', 130]])
  process.on(signal, () => process.exit(code));

// Whether any process of the group led by pid is still there.
function groupThere(pid) {
  try { process.kill(-pid, 0); return true; } catch (e) { return false; }
}

// Ends a process of ours and waits for it: SIGTERM, then SIGKILL after ms.
// For one started as a group's leader (detached), the wait and the kill take
// in the whole group: its children may still write in its folders after it.
async function end(child, ms = 5000) {
  if (!child) return;
  const entry = [...live].find((e) => e.child === child);
  const group = entry ? entry.group : false;
  if (child.exitCode === null && child.signalCode === null) {
    await new Promise((done) => {
      const timer = setTimeout(() => {
        try { process.kill(group ? -child.pid : child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
      }, ms);
      child.on('exit', () => { clearTimeout(timer); done(); });
      child.kill('SIGTERM');
    });
  }
  for (let waited = 0; group && groupThere(child.pid); waited += 50) {
    if (waited >= ms) try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
    await sleep(50);
  }
  if (entry) live.delete(entry);
}

// Xvfb on a free display; resolves to {display, process}.
function startXvfb(dir, screen = '1280x1024x24') {
  const log = path.join(dir, 'xvfb.log');
  const out = fs.openSync(log, 'w');
  const xvfb = own(child_process.spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp', '-noreset'],
    {stdio: ['ignore', 'ignore', out, 'pipe']}));
  fs.closeSync(out);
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
// {env (what a client needs to reach it), process}. Neither realtime nor
// raised in priority (as it makes itself for root): so raised, one run in a
// few left Firefox's sound thread waiting on it for good, and the page with it.
async function startPulse(dir) {
  const runtime = path.join(dir, 'runtime');
  fs.mkdirSync(runtime, {mode: 0o700});
  const socket = path.join(dir, 'native');
  fs.writeFileSync(path.join(dir, 'server.pa'),
    `load-module module-native-protocol-unix auth-anonymous=1 socket=${socket}\n` +
    'load-module module-null-sink sink_name=quiradel_null rate=48000 channels=2\n' +
    'set-default-sink quiradel_null\n');
  const log = path.join(dir, 'pulse.log');
  const out = fs.openSync(log, 'w');
  const env = {HOME: dir, XDG_RUNTIME_DIR: runtime, PULSE_RUNTIME_PATH: runtime};
  const pulse = own(child_process.spawn('pulseaudio',
    ['-n', '-F', path.join(dir, 'server.pa'), '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
     '--realtime=no', '--high-priority=no'],
    {stdio: ['ignore', out, out], env: {...process.env, ...env, PULSE_STATE_PATH: path.join(dir, 'state')}}));
  fs.closeSync(out);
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

module.exports = {own, end, startXvfb, startPulse};
