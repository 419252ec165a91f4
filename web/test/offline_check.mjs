// The page as an app, from a plain static server (python3 -m http.server, no headers of ours)
// in headless chromium:
//   start    the game starts (the service worker gives the page its isolation with one
//            reload) and Chromium finds nothing in the way of installing it;
//   offline  with the server gone, the page starts again from the service worker, and a
//            headless run plays to its end;
//   update   a new build on the server replaces the old one: the start that finds it still
//            runs the old, the next runs the new, and only the new build's cache is left.
//   node offline_check.mjs CHROMIUM BUILD_DIR WORK_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runPage } from './browser_run.mjs';

const [chromium, buildDir, work] = process.argv.slice(2);
if (!work) {
  console.error('usage: offline_check.mjs CHROMIUM BUILD_DIR WORK_DIR');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
const site = path.join(work, 'site');
fs.mkdirSync(site, { recursive: true });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

// The site: exactly the files the service worker names, as a host would hold them.
const worker = fs.readFileSync(path.join(buildDir, 'sw.js'), 'utf8');
const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1].replace(/'/g, '"')).filter((f) => f !== './');
for (const f of [...files, 'sw.js']) {
  fs.mkdirSync(path.dirname(path.join(site, f)), { recursive: true });
  fs.copyFileSync(path.join(buildDir, f), path.join(site, f));
}

let server = null;
async function serve(port = 0) {
  server = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                 { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /port (\d+)/.exec(String(d));
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', () => reject(new Error('the static server did not start')));
  });
}
function stop() {
  server.removeAllListeners('exit');
  server.kill();
}

const note = (expression) => `Promise.resolve(${expression}).then((v) =>
  document.getElementById('log').textContent += 'note: ' + JSON.stringify(v) + '\\n')`;
const notes = (report) => report.log.split('\n').filter((l) => l.startsWith('note: ')).map((l) => JSON.parse(l.slice(6)));
const state = note(`(async () => ({ isolated: crossOriginIsolated, controlled: !!navigator.serviceWorker.controller,
  caches: await caches.keys(), page: (await (await fetch('page.js')).text()).includes('a new build') }))()`);

const profile = path.join(work, 'profile');
const port = await serve();
const origin = `http://127.0.0.1:${port}/`;
const menu = `${origin}index.html?args=${encodeURIComponent('--scene MainScene --lang en')}`;
const open = (name, url = menu, waitFor = 'first-frame', extra = []) =>
  runPage({ chromium, profile, outDir: path.join(work, name), url, waitFor,
            afterwards: [{ waitMs: 500 }, { evaluate: state }, { waitMs: 500 }, ...extra] });
const build = (id) => `turbolanes-${id}`;
const firstBuild = /const BUILD = '([0-9a-f]+)'/.exec(worker)[1];

try {
  // start
  const first = await open('start', menu, 'first-frame', [{ call: 'Page.getInstallabilityErrors', into: 'install' }]);
  const [s1] = notes(first);
  check(first.firstFrameMs > 0, `the game did not start from the static server: ${first.log}`);
  check(s1 && s1.isolated && s1.controlled, `the page is not isolated by its service worker: ${JSON.stringify(s1)}`);
  const errors = first.calls.install ? first.calls.install.installabilityErrors : null;
  check(Array.isArray(errors) && errors.length === 0, `Chromium finds the app not installable: ${JSON.stringify(errors)}`);

  // offline
  stop();
  const again = await open('offline');
  const [s2] = notes(again);
  check(again.firstFrameMs > 0, `the game did not start offline: ${again.log}`);
  check(s2 && s2.isolated && s2.controlled, `offline, the page is not the service worker's: ${JSON.stringify(s2)}`);
  const run = await runPage({ chromium, profile, outDir: path.join(work, 'offline-run'),
                              url: `${origin}index.html?args=${encodeURIComponent('--headless --scene PlayScene --frames 120')}` });
  check(run.done === '1' && /"frames":120/.test(run.summary), `offline, a run did not play: ${run.summary} ${run.log}`);

  // update
  fs.appendFileSync(path.join(site, 'page.js'), '\n// a new build\n');
  const nextBuild = 'feedfacecafe0001';
  fs.writeFileSync(path.join(site, 'sw.js'), worker.replace(`const BUILD = '${firstBuild}'`, `const BUILD = '${nextBuild}'`));
  await serve(port);
  const finding = await open('update-found', menu, 'first-frame', [{ waitMs: 3000 }]);
  const [s3] = notes(finding);
  check(s3 && !s3.page, `the start that found the new build already runs it: ${JSON.stringify(s3)}`);
  const updated = await open('updated');
  const [s4] = notes(updated);
  check(updated.firstFrameMs > 0, `the new build did not start: ${updated.log}`);
  check(s4 && s4.page && s4.isolated, `the next start does not run the new build: ${JSON.stringify(s4)}`);
  check(s4 && s4.caches.join() === build(nextBuild), `caches after the update: ${s4 && s4.caches}`);
} finally {
  if (server) stop();
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('the page starts from a static host, offline, and on its new build');
