// The median of a bench's rounds, with the lowest and the highest beside it:
// on a shared machine one round can be far off. Rounds with no figure (null)
// are left out; null when none has one.
'use strict';

function spread(values) {
  const v = values.filter((x) => x !== null).sort((a, b) => a - b);
  if (!v.length) return null;
  const mid = v.length >> 1;
  return {median: v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2, lowest: v[0], highest: v[v.length - 1]};
}

module.exports = {spread};
