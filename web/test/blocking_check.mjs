// The page's main thread never blocks, in headless chromium:
//   advert  a game from the title, played by the autopilot through the menu and a rewarded
//           advert watched to its end;
//   start   a player's start to the menu and the frames after it.
// Neither may say "Blocking on the main thread" on the page's console (the runtime's warning
// when the main thread waits on a condition or a thread). The start's longest main-thread
// tasks, as a long-task observer in the page saw them, are reported, overall and after the
// first frame.
//   node blocking_check.mjs CHROMIUM BUILD_DIR WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import { runPage, servePage } from './browser_run.mjs';

const [chromium, buildDir, work] = process.argv.slice(2);
if (!work) {
  console.error('usage: blocking_check.mjs CHROMIUM BUILD_DIR WORK_DIR');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

// Seed 7's autopilot has watched the menu's advert to its end by tick 1250.
const TICKS = 1500;

const { server, origin } = await servePage(buildDir);

const watchLongTasks = `window.tlLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.tlLongTasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });`;

const page = (args) => `${origin}index.html?args=${encodeURIComponent(args.join(' '))}`;
const blockingIn = (run) => [...run.console, ...run.log.split('\n')].filter((l) => /Blocking on the main thread/i.test(l));

try {
  // advert: the autopilot from the title through the menu and its rewarded advert.
  const advert = await runPage({
    chromium, profile: path.join(work, 'profile-advert'), outDir: path.join(work, 'advert'),
    url: page(['--headless', '--seed', '7', '--autopilot', '--frames', String(TICKS), '--lang', 'en']),
  });
  check(advert.done === '1' && advert.exit === 0, `the run did not end well: ${JSON.stringify(advert).slice(0, 400)}`);
  let summary = {};
  try { summary = JSON.parse(advert.summary); } catch { check(false, `no summary line: '${advert.summary}'`); }
  check(summary.scenes?.includes('MainScene'), `the run never reached the menu: ${advert.summary}`);
  check(summary.gold_adverts > 0, `no advert was watched: ${advert.summary}`);
  check(blockingIn(advert).length === 0, `the page blocked its main thread:\n${blockingIn(advert).join('\n')}`);

  // start: a player's start to the menu, its main thread's tasks watched for a while.
  const start = await runPage({
    chromium, profile: path.join(work, 'profile-start'), outDir: path.join(work, 'start'), waitFor: 'first-frame',
    url: page(['--lang', 'en']), beforePage: watchLongTasks,
    afterwards: [{ frames: 300 }, { note: 'JSON.stringify(window.tlLongTasks || [])' }],
  });
  check(start.firstFrameMs > 0, 'the game drew no frame');
  check(blockingIn(start).length === 0, `the page blocked its main thread on its start:\n${blockingIn(start).join('\n')}`);
  const tasks = JSON.parse(start.notes[0] || '[]');
  const longest = (list) => list.reduce((m, t) => Math.max(m, t.ms), 0);
  const afterFirst = tasks.filter((t) => t.start >= start.firstFrameMs);
  console.log(`first frame at ${start.firstFrameMs} ms; ${tasks.length} long tasks, the longest ${longest(tasks).toFixed(0)} ms; ` +
              `after the first frame ${afterFirst.length}, the longest ${longest(afterFirst).toFixed(0)} ms`);
  fs.writeFileSync(path.join(work, 'long-tasks.json'), JSON.stringify(tasks, null, 1));
} finally {
  server.kill();
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('the page never blocked its main thread');
