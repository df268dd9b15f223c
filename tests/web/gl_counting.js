// Counting the WebGL calls behind the demo's frames: a script run in the page
// before its own that wraps every call of WebGL's context, and the counts of
// each frame summed over spans of demo time. Used by the draw count test and
// the bench.
'use strict';

// window.glCounts: each frame's [demo time, calls, draws], the first WebGL
// error seen at a frame's end, and for each shader compile and program link
// the clears and draws made before it.
const script = `(function () {
  var P = WebGLRenderingContext.prototype, getError = P.getError;
  var calls = 0, draws = 0, swap = -1, painted = 0;
  window.glCounts = {frames: [], error: 0, builds: []};
  Object.getOwnPropertyNames(P).forEach(function (name) {
    var d = Object.getOwnPropertyDescriptor(P, name);
    if (typeof d.value !== 'function' || name === 'getError') return;
    var f = d.value;
    P[name] = function () {
      var q = window.quiradel;
      if (q && q.swaps !== swap) {
        if (swap >= 0) {
          glCounts.frames.push([q.lastDemoTime, calls, draws]);
          var e = getError.call(this);
          if (e && !glCounts.error) glCounts.error = e;
        }
        swap = q.swaps; calls = 0; draws = 0;
      }
      calls++;
      if (name === 'drawArrays' || name === 'drawElements') draws++;
      if (name === 'drawArrays' || name === 'drawElements' || name === 'clear') painted++;
      if (name === 'compileShader' || name === 'linkProgram') glCounts.builds.push([name, painted]);
      return f.apply(this, arguments);
    };
  });
})();`;

// The frames of [from, to) ms of demo time: their number, and the calls and
// draws a frame on average and at most.
function span(frames, from, to) {
  const f = frames.filter(([t]) => t >= from && t < to);
  const sum = (k) => f.reduce((s, x) => s + x[k], 0);
  return {frames: f.length,
    calls: f.length ? sum(1) / f.length : null, draws: f.length ? sum(2) / f.length : null,
    most_calls: Math.max(0, ...f.map((x) => x[1])), most_draws: Math.max(0, ...f.map((x) => x[2]))};
}

module.exports = {script, span};
