// The page keeps every save and takes only saves (headless chromium, the page's own server):
//   reload   a save of 300 gold (an imported 276 and a run's 24) is there after the page is
//            left 0, 50, 200 and 1,000 ms after the game put it in place; the desktop's save
//            tool reads the page's file; a player's start on it takes its key from the key
//            worker;
//   import   a save the desktop's tool wrote replaces the page's, whose old save becomes the
//            backup; junk, a save with one bit of its tag changed and a save of another
//            password are refused in the player's language, and the storage stays as it was.
//   node storage_check.mjs CHROMIUM BUILD_DIR SAVETOOL_JS WORK_DIR [DESKTOP_SAVETOOL]
// SAVETOOL_JS is the browser build's save tool, run under node as run-node.mjs runs it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runPage, servePage } from './browser_run.mjs';

const [chromium, buildDir, savetoolJs, work, desktopTool] = process.argv.slice(2);
if (!work) {
  console.error('usage: storage_check.mjs CHROMIUM BUILD_DIR SAVETOOL_JS WORK_DIR [DESKTOP_SAVETOOL]');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const savetool = (...args) => execFileSync(process.execPath, [path.join(buildDir, 'run-node.mjs'), savetoolJs, ...args],
                                           { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
// A save of the game's own password, written by the save tool, with `gold` in its wallet.
function saveWith(gold, name) {
  const record = path.join(work, `${name}.json`);
  const file = path.join(work, `${name}.bytes`);
  fs.writeFileSync(record, JSON.stringify({ version: 1, gold: String(gold), cash: '0', score: '0', carIndex: '0',
                                            userIndex: '0', kill_monster: '0', collect_gold: '0', c_c: '1', c_0: '0',
                                            u_c: '0' }));
  savetool('write', file, record);
  return fs.readFileSync(file);
}
const asBytes = (buffer) => `Uint8Array.from(atob('${buffer.toString('base64')}'), (c) => c.charCodeAt(0))`;
// Notes a line in the page's log, where the report picks it up.
const note = (expression) => `Promise.resolve(${expression}).then((v) =>
  document.getElementById('log').textContent += 'note: ' + JSON.stringify(v) + '\\n')`;
const notes = (report) => report.log.split('\n').filter((l) => l.startsWith('note: ')).map((l) => JSON.parse(l.slice(6)));

const { server, origin } = await servePage(buildDir);
const page = (args, extra = '') => `${origin}index.html?args=${encodeURIComponent(args.join(' '))}${extra}`;
const menu = (lang = 'en') => page(['--scene', 'MainScene', '--lang', lang]);
const open = (profile, name, url, afterwards = [], waitFor = 'first-frame') =>
  runPage({ chromium, profile: path.join(work, profile), outDir: path.join(work, name), url, waitFor, afterwards });
const storage = async (profile, name) => (await open(profile, name, page(['--version'], '&report=storage'), [], 'done')).storage;
const wallet = async (profile, name) => {
  const r = await open(profile, name, page(['--headless', '--scene', 'PlayScene', '--frames', '30']), [], 'done');
  return r.summary ? JSON.parse(r.summary).wallet : null;
};
// Imports `bytes` into a running game and waits for its answer, kept across the reload that
// follows an import that took.
const importInto = (profile, name, bytes, lang = 'en') =>
  open(profile, name, menu(lang), [
    { evaluate: `sessionStorage.removeItem('outcome');
                 tlImportSave(${asBytes(bytes)}).then((o) => sessionStorage.setItem('outcome', JSON.stringify(o)))` },
    { until: "sessionStorage.getItem('outcome') && document.body.dataset.firstFrameMs", timeoutMs: 60000 },
    { evaluate: note("JSON.parse(sessionStorage.getItem('outcome'))") }, { waitMs: 300 }]);
const fileIn = (listing, name) => (listing.split('\n').find((l) => l.startsWith(`.local/share/turbolanes/${name} `)) || '');

try {
  const start = saveWith(276, 'start');
  for (const delay of [0, 50, 200, 1000]) {
    const profile = `profile-reload-${delay}`;
    const [imported] = notes(await importInto(profile, `reload-${delay}-import`, start));
    check(imported && imported.imported, `${delay} ms: the save to start from was not imported: ${JSON.stringify(imported)}`);
    // The run of seed 1 collects 24 gold in its 600 ticks and saves as it ends; the page is
    // left `delay` ms after the save is in place, for a page that only lists the storage.
    const leave = `window.tlAfterSave = (p, bytes) => {
      if (!p.endsWith('/gamedata.bytes')) return;
      window.tlAfterSave = null;
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      sessionStorage.setItem('saved', btoa(binary));
      const go = () => { location.href = '${page(['--version'], '&report=storage')}'; };
      if (${delay} === 0) go(); else setTimeout(go, ${delay});
    }`;
    const played = await open(profile, `reload-${delay}-play`,
                              page(['--scene', 'PlayScene', '--lang', 'en', '--autopilot', '--seed', '1', '--frames', '600']),
                              [{ evaluate: leave },
                               { until: "sessionStorage.getItem('saved') && document.body.dataset.done", timeoutMs: 120000 },
                               { evaluate: note("sessionStorage.getItem('saved')") }, { waitMs: 300 }]);
    const saved = notes(played)[0];
    check(saved, `${delay} ms: the run saved nothing (or the page was not left): ${played.log.slice(0, 300)}`);
    if (!saved) continue;
    const savedFile = path.join(work, `saved-${delay}.bytes`);
    fs.writeFileSync(savedFile, Buffer.from(saved, 'base64'));
    check(/"gold":"300"/.test(savetool('print', savedFile)), `${delay} ms: the run's save does not hold 300 gold`);
    if (desktopTool) {
      const desktop = execFileSync(desktopTool, ['print', savedFile], { encoding: 'utf8' });
      check(/"gold":"300"/.test(desktop), `${delay} ms: the desktop does not read 300 gold in the page's save: ${desktop}`);
    }
    check(played.storage.includes('gamedata.bytes'), `${delay} ms: the page left for shows no save: '${played.storage}'`);
    const gold = await wallet(profile, `reload-${delay}-wallet`);
    check(gold === 300, `${delay} ms after the save, the page's wallet holds ${gold}, not 300`);
  }

  // The game as a player starts it, on a save: the browser's own PBKDF2 in the key worker
  // derives its key, and the record it opens is the save's.
  const started = await open('profile-reload-0', 'player-start', page(['--lang', 'en']),
                             [{ waitMs: 3000 }, { evaluate: note('document.body.dataset.keysDerived') }, { waitMs: 300 }]);
  check(Number(notes(started)[0]) >= 1, `the key worker derived no key for the player's start: ${started.log}`);
  check(await wallet('profile-reload-0', 'player-start-wallet') === 300, 'the player\'s start lost the save');

  // import
  const profile = 'profile-import';
  await importInto(profile, 'import-1', start);
  const first = await storage(profile, 'import-1-storage');
  const other = saveWith(1234, 'other');
  await importInto(profile, 'import-2', other);
  const second = await storage(profile, 'import-2-storage');
  const hashOf = (line) => line.split(' ').slice(1).join(' ');
  check(hashOf(fileIn(second, 'gamedata.bytes.bak')) === hashOf(fileIn(first, 'gamedata.bytes')),
        `the save an import replaced is not the backup:\n${first}\n---\n${second}`);

  const flipped = Buffer.from(other);
  flipped[flipped.length - 1] ^= 1;
  const junk = Buffer.alloc(300);
  for (let i = 0; i < junk.length; ++i) junk[i] = (i * 151 + 7) & 255;
  const refusedText = { en: 'This file is not a save of this game, or it is damaged. Nothing was changed.',
                        ja: 'このゲームのセーブではないか、壊れています。何も変更していません。' };
  const refusals = [
    ['junk', junk, 'ja'],
    ['a changed tag', flipped, 'en'],
    ['another password', fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), 'desktop-save.bytes')), 'en'],
    ['nothing', Buffer.alloc(0), 'en'],
  ];
  for (const [what, bytes, lang] of refusals) {
    const tried = await importInto(profile, `refuse-${what.replace(/ /g, '-')}`, bytes, lang);
    const [outcome] = notes(tried);
    check(outcome && outcome.imported === false && outcome.message === refusedText[lang],
          `${what}: the import answered ${JSON.stringify(outcome)}`);
  }
  const saves = (listing) => listing.split('\n').filter((l) => l.includes('/gamedata')).join('\n');
  const after = await storage(profile, 'refused-storage');
  check(saves(after) === saves(second), `refused imports changed the saves:\n${second}\n---\n${after}`);
  check(await wallet(profile, 'import-2-wallet') === 1234, 'the second import is not the game\'s save');
} finally {
  server.kill();
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('the page keeps every save and refuses what is not one');
