// The game's two big files, fetched with their progress shown: the code (turbolanes.wasm) and
// its data (turbolanes.data). The sizes come from the build (turbolanes.sizes.json), since a
// server that sends a file compressed gives only the compressed length; without that file the
// server's length serves where it is the file's own.
const FILES = ['turbolanes.wasm', 'turbolanes.data'];

async function knownSizes() {
  try {
    const r = await fetch('turbolanes.sizes.json', { cache: 'no-cache' });
    return r.ok ? await r.json() : {};
  } catch (e) {
    return {};
  }
}

async function fetchCounting(name, expected, counted) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`cannot load ${name} (${response.status})`);
  const plain = !response.headers.get('Content-Encoding');
  const length = Number(response.headers.get('Content-Length')) || 0;
  counted(0, expected || (plain ? length : 0));
  if (!response.body) {
    const all = await response.arrayBuffer();
    counted(all.byteLength);
    return all;
  }
  const reader = response.body.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    size += value.byteLength;
    counted(size);
  }
  const whole = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    whole.set(p, at);
    at += p.byteLength;
  }
  return whole.buffer;
}

// Resolves to the settings that hand the fetched files to the game's factory. `progress` hears
// (bytesLoaded, bytesInAll) as they come; bytesInAll is 0 while unknown.
export async function loadGameFiles(progress) {
  const sizes = await knownSizes();
  const loaded = {}, totals = {};
  const report = () => {
    const sum = (o) => Object.values(o).reduce((a, b) => a + b, 0);
    const known = FILES.every((f) => totals[f] > 0);
    progress(sum(loaded), known ? sum(totals) : 0);
  };
  const [wasm, data] = await Promise.all(FILES.map((name) => fetchCounting(name, sizes[name], (bytes, total) => {
    loaded[name] = bytes;
    if (total !== undefined) totals[name] = total;
    report();
  })));
  return { wasmBinary: wasm, getPreloadedPackage: (name) => (name.endsWith('turbolanes.data') ? data : null) };
}
