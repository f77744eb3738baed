// Requests to the studio's server. The page lives below the secret token ("/TOKEN/"), so every
// request is made relative to it and carries it.

const base = new URL('./', window.location.href);

/** Parses JSON keeping integers beyond what a double holds exactly (a LongKey's value) as their
 *  own digits, so that a document that only went through the page comes back unchanged. */
export function parseJson(text) {
  return JSON.parse(text, (key, value, context) => {
    if (typeof value === 'number' && !Number.isSafeInteger(value) && context && /^-?\d+$/.test(context.source)) {
      return JSON.rawJSON(context.source);
    }
    return value;
  });
}

async function answer(response) {
  const text = await response.text();
  let body = null;
  try {
    // The answers hold no such integers (a file's text comes as text, read by `parseJson`).
    body = text ? JSON.parse(text) : null;
  } catch {
    body = { error: text };
  }
  return { status: response.status, ok: response.ok, body };
}

export async function get(path, query = {}) {
  const url = new URL(path, base);
  for (const [name, value] of Object.entries(query)) url.searchParams.set(name, value);
  return answer(await fetch(url, { cache: 'no-store' }));
}

export async function post(path, body) {
  return answer(await fetch(new URL(path, base), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
    cache: 'no-store',
  }));
}
