// What a player's browser downloads on a cold load: serves a built page with web/serve.py,
// opens it in headless chromium with an empty profile and cache, and counts every response's
// bytes as they came over the wire (the DevTools protocol's encodedDataLength: compressed
// body and headers) until the game has drawn its first frame.
//   node transfer_check.mjs CHROMIUM PAGE_DIR PROFILE_DIR [--lang ko|ja|en|zh] [--max-bytes N]
// Prints one line per file and the total; fails when the total passes --max-bytes, when a
// text or binary file a compressor shrinks came uncompressed, or when the page fetched a font
// of another language than the one it starts in.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage } from './browser_run.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The address without its closing slash: file names are read after it.
async function startServer(pageDir) {
  const { server, origin } = await servePage(pageDir);
  return { server, origin: origin.replace(/\/$/, '') };
}

// A DevTools client over the browser's pipe that also hands its events to `onEvent`.
function startBrowser(chromium, profile, onEvent) {
  const sandbox = process.getuid?.() === 0 ? ['--no-sandbox', '--disable-gpu-sandbox'] : [];
  const browser = spawn(chromium, [
    '--headless=new', ...sandbox, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--window-size=540,960', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  let nextId = 1;
  const waiting = new Map();
  let buffer = '';
  browser.stdio[4].on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      const w = waiting.get(message.id);
      if (w) {
        waiting.delete(message.id);
        if (message.error) w.reject(new Error(JSON.stringify(message.error)));
        else w.resolve(message.result);
      } else if (message.method) {
        onEvent(message);
      }
    }
  });
  const send = (method, params = {}, sessionId) => {
    const id = nextId++;
    browser.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
  };
  return { browser, send };
}

// The fonts a language starts with (the page's own choice, web/fonts.mjs).
const FACE_OF = { ko: 'KR', en: 'KR', ja: 'JP', zh: 'SC' };

async function measure({ chromium, pageDir, profile, lang, timeoutMs = 120000 }) {
  fs.rmSync(profile, { recursive: true, force: true });
  const { server, origin } = await startServer(pageDir);
  const responses = new Map();
  const { browser, send } = startBrowser(chromium, profile, ({ method, params }) => {
    if (method === 'Network.responseReceived') {
      const h = Object.fromEntries(Object.entries(params.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
      responses.set(params.requestId, { url: params.response.url, status: params.response.status,
        encoding: h['content-encoding'] || '', type: h['content-type'] || '', bytes: 0 });
    } else if (method === 'Network.loadingFinished' && responses.has(params.requestId)) {
      responses.get(params.requestId).bytes = params.encodedDataLength;
    }
  });
  try {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    await send('Network.enable', {}, sessionId);
    await send('Network.setCacheDisabled', { cacheDisabled: true }, sessionId);
    const query = lang ? `?args=${encodeURIComponent(`--lang ${lang}`)}` : '';
    await send('Page.navigate', { url: `${origin}/index.html${query}` }, sessionId);
    const deadline = Date.now() + timeoutMs;
    let firstFrame = null;
    while (Date.now() < deadline && !firstFrame) {
      await sleep(200);
      const r = await send('Runtime.evaluate', { expression: 'document.body ? document.body.dataset.firstFrameMs || null : null', returnByValue: true }, sessionId).catch(() => null);
      firstFrame = r?.result?.value || null;
    }
    await sleep(500);  // the last responses' loadingFinished events
    // The page's own count of the same downloads, which also sees its workers' scripts.
    const timing = await send('Runtime.evaluate', {
      expression: 'JSON.stringify(performance.getEntriesByType("resource").map((e) => [e.name, e.transferSize]))',
      returnByValue: true }, sessionId);
    const files = [...responses.values()].filter((r) => r.url.startsWith(origin));
    for (const [url, bytes] of JSON.parse(timing.result.value)) {
      if (url.startsWith(origin) && !files.some((f) => f.url === url))
        files.push({ url, status: 200, encoding: '(page)', type: '', bytes });
    }
    return { firstFrame, files, origin };
  } finally {
    browser.kill('SIGKILL');
    server.kill('SIGKILL');
  }
}

function report({ files, origin, firstFrame }, lang, maxBytes, pageDir) {
  const problems = [];
  let total = 0;
  for (const f of files.sort((a, b) => b.bytes - a.bytes)) {
    total += f.bytes;
    const name = f.url.slice(origin.length + 1).replace(/\?.*$/, '') || '/';
    console.log(`${String(f.bytes).padStart(10)}  ${(f.encoding || 'identity').padEnd(8)}  ${name}`);
    // The build keeps a compressed copy of every file a compressor shrinks (not a PNG icon, nor
    // a file of a few bytes); such a file must come compressed.
    const file = name === '/' ? 'index.html' : name;
    const shrinks = ['.br', '.gz'].some((suffix) => fs.existsSync(path.join(pageDir, `${file}${suffix}`)));
    if (f.status === 200 && !f.encoding && shrinks) problems.push(`${name} came uncompressed`);
    const font = name.match(/NotoSansCJK([A-Z]+)-/);
    if (font && lang && font[1] !== FACE_OF[lang]) problems.push(`${name} is not a font of ${lang}`);
  }
  console.log(`${String(total).padStart(10)}  total, ${files.length} files; first frame at ${firstFrame ?? 'never'} ms`);
  if (!firstFrame) problems.push('the game drew no frame');
  if (maxBytes && total > maxBytes) problems.push(`${total} bytes is more than ${maxBytes}`);
  return problems;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [chromium, pageDir, profile, ...rest] = process.argv.slice(2);
  if (!profile) {
    console.error('usage: transfer_check.mjs CHROMIUM PAGE_DIR PROFILE_DIR [--lang L] [--max-bytes N]');
    process.exit(2);
  }
  const option = (name) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : undefined; };
  const lang = option('--lang');
  const maxBytes = Number(option('--max-bytes') || 0);
  const problems = report(await measure({ chromium, pageDir: path.resolve(pageDir), profile, lang }), lang, maxBytes,
                          path.resolve(pageDir));
  for (const p of problems) console.error(`transfer_check: ${p}`);
  process.exit(problems.length ? 1 : 0);
}
