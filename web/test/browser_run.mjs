// Loads the served page in headless chromium and waits for the run it was given to end, then
// writes what the page reports: its screenshots as PNG files and a JSON file with the summary
// line, the log, the storage listing, the exit code and the time to the first frame. Talks to
// the browser over its DevTools pipe, so it needs nothing beyond node and chromium.
//   node browser_run.mjs CHROMIUM PROFILE_DIR URL OUT_DIR [TIMEOUT_S] [WAIT_FOR]
// WAIT_FOR is "done" (the run ended; the default) or "first-frame" (a windowed game drew).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Serves a built page with its own server (web/serve.py) on a free port of this machine;
// `quiet` for a run that leaves downloads half done, which the server would otherwise report as
// a broken connection. Resolves to the server's process and its address, "http://127.0.0.1:PORT/".
export function servePage(buildDir, { quiet = false } = {}) {
  const server = spawn('python3', [path.join(buildDir, 'serve.py'), buildDir, '0'],
                       { stdio: ['ignore', 'pipe', quiet ? 'ignore' : 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve({ server, origin: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page server did not start (it exited with ${code})`)));
  });
}

// Returns the page's report (see the end of run()); throws when the browser cannot be driven.
// `afterwards` may list what to do once the page is ready: {waitMs}, {key: 'ArrowLeft'} (a press
// and release, as a player's), {click: [x, y]} (the left mouse button at CSS pixels of the
// page), {capture: 'NAME'} (the page as shown, into OUT_DIR/NAME.png),
// {evaluate: 'JS'} (run in the page without waiting for it; it may reload the page),
// {call: 'Domain.method', into: 'NAME'} (a DevTools call on the page, its answer in report.calls.NAME),
// {until: 'JS', timeoutMs} (waits until the expression is true in the page, across reloads),
// {tap: [x, y]} (one finger down and up), {swipe: [x0, y0, x1, y1]} (one finger dragged),
// {touch: 'start'|'end', at: [x, y]} (a finger held down or lifted), {note: 'JS'} (its value
// goes into the report's notes), {frames: N} (N frames of the page's, which a busy machine
// draws slower than the clock: the game's own time is what its animations wait for).
// `device` is the emulated screen: CSS pixels, pixel ratio, and whether it is a phone (touch).
const DESKTOP_WINDOW = { width: 540, height: 960, scale: 1, mobile: false };
// {steps: [...], until: async (png) => bool, tries: N} runs the steps again, up to N times, until
// the page's picture (a PNG buffer) shows what `until` looks for: a screen whose arrival the
// machine's load may delay.
// `network` slows the page's network to {bytesPerSecond, latencyMs}; waitFor 'nothing' starts
// the steps as soon as the page is asked for (a look at it while it loads). `beforePage` is
// JavaScript run in the page before any of its own; what the page says on its console is in
// the report's `console`, one line each.
export async function runPage({ chromium, profile, url, outDir, timeoutMs = 120000, waitFor = 'done', afterwards = [],
                                device = DESKTOP_WINDOW, network = null, beforePage = null }) {
  fs.mkdirSync(outDir, { recursive: true });

  // Chromium refuses to start as root with its sandbox on; anyone else keeps the sandbox.
  const sandbox = process.getuid?.() === 0 ? ['--no-sandbox', '--disable-gpu-sandbox'] : [];
  const browser = spawn(chromium, [
    '--headless=new', ...sandbox, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--window-size=540,960', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let browserLog = '';
  browser.stderr.on('data', (d) => { browserLog += d; });
  const toBrowser = browser.stdio[3];
  const fromBrowser = browser.stdio[4];

  let nextId = 1;
  const waiting = new Map();
  let buffer = '';
  const consoleLines = [];
  fromBrowser.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.method === 'Runtime.consoleAPICalled') {
        const { type, args } = message.params;
        consoleLines.push(`${type}: ${args.map((a) => a.value ?? a.description ?? '').join(' ')}`);
      }
      const w = waiting.get(message.id);
      if (w) {
        waiting.delete(message.id);
        if (message.error) w.reject(new Error(`${JSON.stringify(message.error)}`));
        else w.resolve(message.result);
      }
    }
  });
  function send(method, params = {}, sessionId) {
    const id = nextId++;
    toBrowser.write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
  }

  async function evaluate(session, expression) {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, session);
    if (r.exceptionDetails) throw new Error(`page error: ${JSON.stringify(r.exceptionDetails).slice(0, 500)}`);
    return r.result.value;
  }

  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  // One finger through the points: down at the first, moved through the rest, up at the last,
  // a frame's time apart, as a hand on a screen (the game reads input once a frame).
  async function finger(session, type, at) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x: at[0], y: at[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await send('Input.dispatchTouchEvent', { type, touchPoints }, session);
  }
  async function touches(session, points) {
    await finger(session, 'touchStart', points[0]);
    for (const p of points.slice(1)) {
      await sleep(17);
      await finger(session, 'touchMove', p);
    }
    await sleep(50);
    await finger(session, 'touchEnd', points.at(-1));
  }
  const notes = [];

  async function run() {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    await send('Page.enable', {}, sessionId);
    await send('Runtime.enable', {}, sessionId);
    if (beforePage) await send('Page.addScriptToEvaluateOnNewDocument', { source: beforePage }, sessionId);
    // The desktop tests' window (540 x 960 pixels of page, whatever the browser's frame takes),
    // or a phone's screen with its touch input.
    await send('Emulation.setDeviceMetricsOverride', { width: device.width, height: device.height,
      deviceScaleFactor: device.scale, mobile: device.mobile }, sessionId);
    if (device.mobile) await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, sessionId);
    if (network) {
      await send('Network.enable', {}, sessionId);
      await send('Network.emulateNetworkConditions', { offline: false, latency: network.latencyMs,
        downloadThroughput: network.bytesPerSecond, uploadThroughput: network.bytesPerSecond }, sessionId);
    }
    await send('Page.navigate', { url }, sessionId);
    const deadline = Date.now() + timeoutMs;
    let done = waitFor === 'nothing' ? 'now' : null;
    while (!done && Date.now() < deadline) {
      const field = waitFor === 'first-frame' ? 'firstFrameMs' : 'done';
      done = await evaluate(sessionId, `document.body ? document.body.dataset.${field} || null : null`).catch(() => null);
      if (done) break;
      await sleep(200);
    }
    const calls = {};
    const runSteps = async (steps) => {
      for (const step of steps) {
        if (typeof step.until === 'function') {
          for (let i = 0; i < (step.tries || 5); ++i) {
            await runSteps(step.steps);
            const { data } = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
            if (await step.until(Buffer.from(data, 'base64'))) break;
          }
        }
        if (step.waitMs) await sleep(step.waitMs);
        if (step.frames) {
          await evaluate(sessionId, `new Promise((done) => { let n = ${step.frames};
            const next = () => (--n > 0 ? requestAnimationFrame(next) : done(true)); requestAnimationFrame(next); })`);
        }
        if (step.key) {
          for (const type of ['keyDown', 'keyUp']) await send('Input.dispatchKeyEvent', { type, code: step.key, key: step.key }, sessionId);
        }
        if (step.click) {
          const [x, y] = step.click;
          for (const type of ['mousePressed', 'mouseReleased'])
            await send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 }, sessionId);
        }
        if (step.evaluate) await send('Runtime.evaluate', { expression: step.evaluate }, sessionId);
        if (step.call) calls[step.into] = await send(step.call, {}, sessionId);
        for (const end = Date.now() + (step.timeoutMs || 30000); typeof step.until === 'string' && Date.now() < end; await sleep(200))
          if (await evaluate(sessionId, `Boolean(${step.until})`).catch(() => false)) break;
        if (step.tap) await touches(sessionId, [step.tap, step.tap]);
        if (step.swipe) {
          const [x0, y0, x1, y1] = step.swipe;
          const path = Array.from({ length: 9 }, (_, i) => [x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8]);
          await touches(sessionId, path);
        }
        if (step.touch) await finger(sessionId, step.touch === 'start' ? 'touchStart' : 'touchEnd', step.at);
        if (step.note) notes.push(await evaluate(sessionId, step.note));
        if (step.capture) {
          const { data } = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
          fs.writeFileSync(path.join(outDir, `${step.capture}.png`), Buffer.from(data, 'base64'));
        }
      }
    };
    if (done) await runSteps(afterwards);
    const report = await evaluate(sessionId, `(() => {
      const text = (id) => (document.getElementById(id) || {}).textContent || '';
      return {
        done: document.body.dataset.done || null,
        exit: document.body.dataset.exit === undefined ? null : Number(document.body.dataset.exit),
        firstFrameMs: Number(document.body.dataset.firstFrameMs || -1),
        summary: text('summary'), log: text('log'), storage: text('storage'),
        shots: [...document.querySelectorAll('#shots img')].map((i) => ({ id: i.id, png: i.dataset.png })),
      };
    })()`);
    report.calls = calls;
    report.console = consoleLines;
    for (const shot of report.shots) fs.writeFileSync(path.join(outDir, `${shot.id.replace(/^shot-/, '')}.png`), Buffer.from(shot.png, 'base64'));
    report.shots = report.shots.map((s) => s.id.replace(/^shot-/, ''));
    report.notes = notes;
    fs.writeFileSync(path.join(outDir, 'report.json'), JSON.stringify(report, null, 1));
    return report;
  }

  try {
    return await run();
  } catch (e) {
    const tail = browserLog.split('\n').filter((l) => !l.includes('dbus')).slice(-20).join('\n');
    throw new Error(`${e.message}\n${tail}`);
  } finally {
    browser.kill('SIGKILL');
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [chromium, profile, url, outDir, timeoutArg, waitFor] = process.argv.slice(2);
  if (!outDir) {
    console.error('usage: browser_run.mjs CHROMIUM PROFILE_DIR URL OUT_DIR [TIMEOUT_S] [WAIT_FOR]');
    process.exit(2);
  }
  const report = await runPage({ chromium, profile, url, outDir, timeoutMs: Number(timeoutArg || 120) * 1000, waitFor });
  const ok = waitFor === 'first-frame' ? report.firstFrameMs >= 0 : report.done === '1';
  if (!ok) console.error('the page did not finish its run');
  process.exit(ok ? 0 : 1);
}
