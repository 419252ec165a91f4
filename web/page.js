// Starts the game in the page. The address may carry the game's command line:
//   ?args=--headless --scene PlayScene --frames 600 --screenshot 300:/shots/play.png
//   &script=moves.txt     an input script (same format as the desktop's --script), fetched
//   &report=storage       list what the persistent storage holds (for the reload test)
// A run that ends (a headless one) puts its summary line, its log and its screenshots into
// the page (#summary, #log, #shots) and sets <body data-done>.
import './crypto.mjs';
import { watchSound } from './start-card.js';
import { serveHostFiles } from './host-files.js';
import { loadGameFiles } from './loader.js';
import { pageLanguage, word } from './words.mjs';

const HOME = '/home/web_user';  // the game's data and settings live under it
const SAVE = `${HOME}/.local/share/turbolanes/gamedata.bytes`;  // where the desktop keeps it too
const params = new URLSearchParams(location.search);
const status = document.getElementById('status');
const statusText = document.getElementById('status-text');
const lang = pageLanguage(splitArgs(params.get('args')));
document.documentElement.lang = lang;
statusText.textContent = word(lang, 'loading');
const out = { summary: document.getElementById('summary'), log: document.getElementById('log') };

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = resolve;
    s.onerror = () => reject(new Error(`cannot load ${src}`));
    document.head.appendChild(s);
  });
}

// One sync at a time: a write-back that overlapped another could store a half-old tree.
let syncing = Promise.resolve(true);
function sync(FS, populate) {
  syncing = syncing.then(() => new Promise((resolve) => FS.syncfs(populate, (err) => {
    if (err) console.warn('storage sync failed', err);
    resolve(!err);
  })));
  return syncing;
}

async function hex(bytes) {
  const digest = await crypto.subtle.digest('SHA-256', bytes);
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file under the storage folder with its size and hash, one per line, sorted.
async function storageReport(FS) {
  const lines = [];
  const walk = async (dir) => {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      const st = FS.stat(path);
      if (FS.isDir(st.mode)) await walk(path);
      else lines.push(`${path.slice(HOME.length + 1)} ${st.size} ${await hex(FS.readFile(path))}`);
    }
  };
  await walk(HOME);
  return lines.sort().join('\n');
}

// The save container as the desktop keeps it, put in place of the page's (the tests bring a
// desktop's save in this way); the game starts again on it, since a running one would write
// its own over it.
function wireSaves(FS) {
  window.tlImportSave = async (bytes) => {
    FS.mkdirTree(SAVE.slice(0, SAVE.lastIndexOf('/')));
    FS.writeFile(`${SAVE}.import`, bytes);
    FS.rename(`${SAVE}.import`, SAVE);
    await sync(FS, false);
    location.reload();
  };
}

const megabytes = (n) => (n / 1e6).toFixed(1);
function showProgress(loaded, total) {
  const bar = document.getElementById('progress');
  if (total > 0) {
    bar.max = total;
    bar.value = Math.min(loaded, total);
  }
  document.getElementById('loaded').textContent = total > 0 ? `${megabytes(loaded)} / ${megabytes(total)} MB`
                                                            : `${megabytes(loaded)} MB`;
}

function splitArgs(text) {
  return (text || '').split(/\s+/).filter(Boolean);
}

async function main() {
  const args = splitArgs(params.get('args'));
  const [files] = await Promise.all([loadGameFiles(showProgress), loadScript('turbolanes.js')]);
  const game = await createTurboLanes({
    ...files,
    canvas: document.getElementById('canvas'),
    noInitialRun: true,
    // Milliseconds from the start of the page's navigation to the game's first drawn frame.
    onFirstFrame: () => { document.body.dataset.firstFrameMs = performance.now().toFixed(0); },
    print: (line) => { out.summary.textContent += `${line}\n`; console.log(line); },
    printErr: (line) => { out.log.textContent += `${line}\n`; console.warn(line); },
  });
  const { FS } = game;
  FS.mkdirTree(HOME);
  FS.mount(game.IDBFS, {}, HOME);
  await sync(FS, true);
  wireSaves(FS);
  serveHostFiles(game, FS, document.getElementById('import-file'));

  const script = params.get('script');
  if (script) {
    const response = await fetch(script);
    if (!response.ok) throw new Error(`cannot fetch the input script ${script}`);
    FS.writeFile('/tmp/input-script.txt', new Uint8Array(await response.arrayBuffer()));
    args.push('--script', '/tmp/input-script.txt');
  }
  FS.mkdirTree('/shots');

  status.hidden = true;
  const headless = args.includes('--headless') || args.includes('--version') || args.includes('--help');
  const code = game.callMain(args);
  // A windowed game goes on in the browser's frame callbacks; keep its storage in step with it.
  if (!headless) {
    document.getElementById('canvas').focus();
    const card = document.getElementById('start-card');
    card.textContent = word(lang, 'tapToStart');
    watchSound(card);
    setInterval(() => sync(FS, false), 2000);
    document.addEventListener('visibilitychange', () => { if (document.hidden) sync(FS, false); });
    window.addEventListener('pagehide', () => sync(FS, false));
    return;
  }
  await sync(FS, false);
  const shots = document.getElementById('shots');
  for (const name of FS.readdir('/shots').filter((n) => n.endsWith('.png'))) {
    const img = document.createElement('img');
    img.id = `shot-${name.replace(/\.png$/, '')}`;
    img.src = URL.createObjectURL(new Blob([FS.readFile(`/shots/${name}`)], { type: 'image/png' }));
    const bytes = FS.readFile(`/shots/${name}`);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    img.dataset.png = btoa(binary);
    shots.appendChild(img);
  }
  if (params.get('report') === 'storage') document.getElementById('storage').textContent = await storageReport(FS);
  document.body.dataset.exit = String(code);
  document.body.dataset.done = '1';
}

main().catch((e) => {
  status.hidden = false;
  statusText.textContent = word(lang, 'couldNotStart', e.message);
  out.log.textContent += `${e.stack || e}\n`;
  document.body.dataset.done = 'error';
});
