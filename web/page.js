// Starts the game in the page. The address may carry the game's command line:
//   ?args=--headless --scene PlayScene --frames 600 --screenshot 300:/shots/play.png
//   &script=moves.txt     an input script (same format as the desktop's --script), fetched
//   &report=storage       list what the persistent storage holds (for the reload test)
// A run that ends (a headless one) puts its summary line, its log and its screenshots into
// the page (#summary, #log, #shots) and sets <body data-done>.
import './crypto.mjs';
import { fetchStartFonts, serveFontRequests } from './fonts.mjs';
import { prepareOffline } from './offline.mjs';
import { importSave, keepEveryWrite, lendMemory, startKeyWorker, syncAll as sync } from './storage.mjs';
import { prepareSound, watchSound } from './start-card.js';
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

// A line over the game for a few seconds (the status line, shown again after the start).
function say(message) {
  status.hidden = false;
  statusText.textContent = message;
  setTimeout(() => { if (statusText.textContent === message) status.hidden = true; }, 6000);
}

// The save container as the desktop keeps it, put in place of the page's (the tests bring a
// desktop's save in this way; a player uses Options > Save file): a save that opens replaces
// the player's (theirs stays as the backup), and the game starts again on it; anything else
// is refused, and nothing changes.
function wireSaves(game) {
  const { FS } = game;
  window.tlImportSave = async (bytes) => {
    const outcome = await importSave(game, bytes);
    if (outcome.imported) {
      await sync(FS, false);
      location.reload();
    } else {
      say(outcome.message);
    }
    return outcome;
  };
}

// The session so far as a replay file (F9): a player's bug report, played back
// exactly by the desktop game's --replay.
function wireSessionDownload(game) {
  const download = () => {
    if (!game._tl_write_session()) { say(word(lang, 'noReplay')); return; }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([game.FS.readFile('/tmp/turbolanes.session')], { type: 'text/plain' }));
    link.download = 'turbolanes.session';
    link.click();
  };
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F9') return;
    e.preventDefault();
    download();
  });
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

// Lets the browser run what waits (a frame, input, a finished download) between two pieces
// of start-up work, so that no single task holds the page for long.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// The WebGL2 context, made in a task of its own: creating one is the costliest single step of
// the start. The game's own request for the canvas's context then returns this one, so the
// attributes are the game's (engine/platform/web/WebPlatform.cpp) and must stay in step.
function prepareCanvas(canvas) {
  canvas.getContext('webgl2', {
    alpha: false, depth: true, stencil: false, antialias: true, premultipliedAlpha: false,
    preserveDrawingBuffer: false, powerPreference: 'default', failIfMajorPerformanceCaveat: false,
  });
}

function splitArgs(text) {
  return (text || '').split(/\s+/).filter(Boolean);
}

async function main() {
  const args = splitArgs(params.get('args'));
  await prepareOffline();
  const keyWorker = startKeyWorker();
  const fonts = fetchStartFonts(args);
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
  lendMemory(keyWorker, game);
  const { FS } = game;
  FS.mkdirTree(HOME);
  FS.mount(game.IDBFS, {}, HOME);
  await sync(FS, true);
  keepEveryWrite(game, HOME);
  wireSaves(game);
  wireSessionDownload(game);
  serveHostFiles(game, FS, document.getElementById('import-file'));

  const script = params.get('script');
  if (script) {
    const response = await fetch(script);
    if (!response.ok) throw new Error(`cannot fetch the input script ${script}`);
    FS.writeFile('/tmp/input-script.txt', new Uint8Array(await response.arrayBuffer()));
    args.push('--script', '/tmp/input-script.txt');
  }
  FS.mkdirTree('/shots');
  await fonts.install(game);
  serveFontRequests(game);

  const headless = args.includes('--headless') || args.includes('--version') || args.includes('--help');
  if (!headless) {
    await nextTask();
    prepareCanvas(document.getElementById('canvas'));
    await nextTask();
    prepareSound();
    await nextTask();
  }
  status.hidden = true;
  const code = game.callMain(args);
  // A windowed game goes on in the browser's frame callbacks; keep its storage in step with it.
  if (!headless) {
    document.getElementById('canvas').focus();
    const card = document.getElementById('start-card');
    card.textContent = word(lang, 'tapToStart');
    watchSound(card);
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
