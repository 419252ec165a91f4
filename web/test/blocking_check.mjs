// The page's main thread never blocks: a game from the title, played by the autopilot through
// the menu and a rewarded advert watched to its end, in headless chromium. The page must not
// say "Blocking on the main thread" on its console (the runtime's warning when the main thread
// waits on a lock or a thread), and the longest of its main thread's tasks is reported, as a
// long-task observer in the page saw them, overall and after the first frame.
//   node blocking_check.mjs CHROMIUM BUILD_DIR WORK_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runPage } from './browser_run.mjs';

const [chromium, buildDir, work] = process.argv.slice(2);
if (!work) {
  console.error('usage: blocking_check.mjs CHROMIUM BUILD_DIR WORK_DIR');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

// Seed 7's autopilot has watched the menu's advert to its end well before this tick.
const TICKS = 1300;

const server = spawn('python3', [path.join(buildDir, 'serve.py'), buildDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const origin = await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => {
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
    if (m) resolve(m[0]);
  });
  server.on('exit', () => reject(new Error('the page server did not start')));
});

const watchLongTasks = `window.tlLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.tlLongTasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });`;

try {
  // One tick per frame the page draws, so the run is the desktop's, however slow the machine.
  const args = ['--timedemo', '--seed', '7', '--autopilot', '--frames', String(TICKS), '--lang', 'en'];
  const run = await runPage({
    chromium, profile: path.join(work, 'profile'), outDir: path.join(work, 'run'), waitFor: 'first-frame',
    url: `${origin}index.html?args=${encodeURIComponent(args.join(' '))}`, beforePage: watchLongTasks,
    // A windowed game prints its summary line when its last tick is done.
    afterwards: [{ until: "document.getElementById('summary').textContent.includes('frames')", timeoutMs: 300000 },
                 { note: 'JSON.stringify(window.tlLongTasks || [])' }],
  });
  check(run.firstFrameMs > 0, 'the game drew no frame');
  let summary = {};
  try { summary = JSON.parse(run.summary); } catch { check(false, `no summary line: '${run.summary}'`); }
  check(summary.gold_adverts > 0, `no advert was watched: ${run.summary}`);
  check(summary.scenes?.includes('MainScene'), `the run never reached the menu: ${run.summary}`);

  const blocking = [...run.console, ...run.log.split('\n')].filter((l) => /Blocking on the main thread/i.test(l));
  check(blocking.length === 0, `the page blocked its main thread:\n${blocking.join('\n')}`);

  const tasks = JSON.parse(run.notes[0] || '[]');
  const longest = (list) => list.reduce((m, t) => Math.max(m, t.ms), 0);
  const afterFirst = tasks.filter((t) => t.start >= run.firstFrameMs);
  console.log(`first frame at ${run.firstFrameMs} ms; ${tasks.length} long tasks, the longest ${longest(tasks).toFixed(0)} ms; ` +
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
