// The game's files live in memory and in the browser's IndexedDB beneath them. The game writes
// each of its files whole beside the old one and renames it into place, so that rename is the
// moment the file counts as saved: from it the file goes to IndexedDB in a transaction of its
// own, sent before the game's next step, instead of waiting for a full comparison of the two.
// A full write-back stays for whatever the game writes another way, and for a page that is
// being hidden or left.

// One full write-back at a time: one that overlapped another could store a half-old tree.
let syncing = Promise.resolve(true);
export function syncAll(FS, populate) {
  syncing = syncing.then(() => new Promise((resolve) => FS.syncfs(populate, (err) => {
    if (err) console.warn('storage sync failed', err);
    resolve(!err);
  })));
  return syncing;
}

// The save keys' worker (web/key-worker.js): started before the game, so it is there when the
// game's threads ask for a key, and lent the game's memory (lendMemory) before the game runs.
// The page counts the keys it derived in <body data-keys-derived>.
export function startKeyWorker(progress = document.body.dataset) {
  let worker;
  try {
    worker = new Worker('key-worker.js');
  } catch (e) {
    console.warn('no key worker; save keys are derived on the page', e);
    return null;
  }
  progress.keysDerived = '0';
  new BroadcastChannel('turbolanes-save-key').onmessage = ({ data }) => {
    if (data.derived) progress.keysDerived = String(Number(progress.keysDerived) + 1);
  };
  return worker;
}

export function lendMemory(keyWorker, game) {
  if (keyWorker && game.wasmMemory) keyWorker.postMessage({ memory: game.wasmMemory });
}

const within = (home, path) => path.startsWith(`${home}/`);

// The folders from `home` down to `path`'s own, the outermost first.
function foldersOf(home, path) {
  const folders = [];
  for (let at = path.indexOf('/', home.length + 1); at > 0; at = path.indexOf('/', at + 1)) {
    folders.push(path.slice(0, at));
  }
  return folders;
}

// Sends the file at `path` (and its folders) to IndexedDB and forgets `gone`, in one transaction
// that is committed at once. Calls back with the outcome once it is stored.
function store(game, home, path, gone, done) {
  const { IDBFS } = game;
  const db = IDBFS.dbs[home];
  if (!db) return done(new Error('the storage is not open'));
  let tx;
  try {
    tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
  } catch (e) {
    return done(e);
  }
  const files = tx.objectStore(IDBFS.DB_STORE_NAME);
  tx.oncomplete = () => done(null);
  tx.onabort = () => done(tx.error || new Error('the storage refused the write'));
  for (const p of [...foldersOf(home, path), path]) {
    IDBFS.loadLocalEntry(p, (err, entry) => {
      if (err) return;
      // The file's bytes alone: a view into a larger buffer would store all of that buffer.
      if (entry.contents) entry.contents = entry.contents.slice();
      files.put(entry, p);
    });
  }
  if (gone && within(home, gone)) files.delete(gone);
  if (tx.commit) tx.commit();
}

// Makes every file the game puts in place under `home` reach IndexedDB from that moment on:
// one renamed into place, or one written where it stands and closed. The page learns of each:
// `saved` counts them, `stored` those IndexedDB holds, and window.tlAfterSave (a test's) is
// called with the path right after a file is in place.
export function keepEveryWrite(game, home, progress = document.body.dataset) {
  const { FS } = game;
  const absolute = (p) => (p.startsWith('/') ? p : `${FS.cwd()}/${p}`);
  progress.saved = progress.stored = '0';
  const kept = (path, gone) => {
    store(game, home, path, gone, (err) => {
      if (err) {
        console.warn(`storing ${path} failed; the next full write-back tries again`, err);
        syncAll(FS, false);
      } else {
        progress.stored = String(Number(progress.stored) + 1);
      }
    });
    progress.saved = String(Number(progress.saved) + 1);
    if (window.tlAfterSave) window.tlAfterSave(path, game.FS.readFile(path));
  };
  const rename = FS.rename.bind(FS);
  FS.rename = (from, to) => {
    const result = rename(from, to);
    if (within(home, absolute(to))) kept(absolute(to), absolute(from));
    return result;
  };
  const close = FS.close.bind(FS);
  FS.close = (stream) => {
    const written = (stream.flags & 3) !== 0 && stream.path && within(home, stream.path);
    const result = close(stream);
    // A temporary file is kept when it is renamed into place.
    if (written && !stream.path.endsWith('.tmp')) kept(stream.path, null);
    return result;
  };
  // The backstop, for what is written another way.
  document.addEventListener('visibilitychange', () => { if (document.hidden) syncAll(FS, false); });
  window.addEventListener('pagehide', () => syncAll(FS, false));
  setInterval(() => syncAll(FS, false), 10000);
}

// Offers `bytes` to the game as its save (src/data/progress/web/PageSaveImport.cpp). Resolves to
// { imported, message }: a refused file changes nothing, and the message, in the player's
// language, says why.
export async function importSave(game, bytes) {
  const at = game._malloc(Math.max(bytes.length, 1));
  try {
    game.HEAPU8.set(bytes, at);
    for (;;) {
      const state = game._tl_import_save(at, bytes.length);
      if (state === 0) return { imported: true, message: '' };
      // The game's texts carry its line-break marks (zero-width spaces), which a page does not need.
      if (state !== 1) return { imported: false, message: game.tlImportMessage.replace(/\u200b/g, '') };
      // 1: the file's key is being derived beside the page; ask again shortly.
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  } finally {
    game._free(at);
  }
}
