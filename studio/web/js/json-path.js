// JSON paths as the loader writes them in its messages: "$.root.children[1].waitTime".

/** The steps of a path: member names (text) and indexes (numbers). */
export function parsePath(path) {
  const steps = [];
  const pattern = /\.([^.[\]]+)|\[(\d+)\]/g;
  let match;
  while ((match = pattern.exec(path.slice(1))) !== null) {
    steps.push(match[1] !== undefined ? match[1] : Number(match[2]));
  }
  return steps;
}

export function joinPath(path, step) {
  return typeof step === 'number' ? `${path}[${step}]` : `${path}.${step}`;
}

/** The value at `path` in `document`, or undefined. */
export function valueAt(document, path) {
  let at = document;
  for (const step of parsePath(path)) {
    if (at === null || typeof at !== 'object') return undefined;
    at = at[step];
  }
  return at;
}

/** True when `path` is `prefix` or lies below it. */
export function isWithin(path, prefix) {
  if (!path.startsWith(prefix)) return false;
  const next = path.charAt(prefix.length);
  return next === '' || next === '.' || next === '[';
}

/** Of `candidates`, the longest one that `path` lies within, or null. */
export function nearest(path, candidates) {
  let best = null;
  for (const candidate of candidates) {
    if (isWithin(path, candidate) && (best === null || candidate.length > best.length)) best = candidate;
  }
  return best;
}
