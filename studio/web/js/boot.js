// Starts the requests the page needs first while its scripts are still loading: the classes, the
// files, and the file named in the address with its check. main.js takes the answers over.
window.studioBoot = (() => {
  const get = (path) => fetch(new URL(path, window.location.href), { cache: 'no-store' }).then((r) => r.json());
  const path = decodeURIComponent(window.location.hash.slice(1));
  const boot = { catalog: get('api/catalog'), files: get('api/files'), path: null };
  if (path) {
    boot.path = path;
    boot.file = fetch(new URL(`api/file?path=${encodeURIComponent(path)}`, window.location.href), { cache: 'no-store' })
      .then(async (response) => ({ status: response.status, ok: response.ok, body: await response.json() }));
    boot.check = boot.file.then((read) => (read.ok
      ? fetch(new URL('api/check', window.location.href), {
        method: 'POST', headers: { 'Content-Type': 'application/json' }, cache: 'no-store',
        body: JSON.stringify({ path, text: read.body.text }),
      }).then(async (response) => ({ status: response.status, ok: response.ok, body: await response.json() }))
      : null));
  }
  return boot;
})();
