// The page on a phone, in headless chromium emulating one (390 x 844 CSS pixels at a pixel ratio
// of 3, touch input through DevTools' Input.dispatchTouchEvent):
//   loading  on a slow line the page shows, in the player's language, a bar with the bytes loaded
//            of the build's whole size;
//   screens  in each of the game's four languages the game fills the screen (no band of page
//            beside or below it), the page's own card speaks the language, and the drawing
//            buffer stays within the capped pixel ratio;
//   touch    taps and one swipe alone, from the title through every menu, a run and back: the
//            first tap lets sound start, the car shop's strip swipes to the next car, Options
//            hands an export to the browser's download and takes an import from its file
//            picker (refusing junk), "Our page" opens a tab, a tap steers the car, the pause
//            dialog leads back to the menu, and Quit comes back to the title.
// Positions are CSS pixels of that screen, read off its pictures; the screenshots stay in
// WORK_DIR for a look.
//   node phone_check.mjs CHROMIUM BUILD_DIR WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import { runPage, servePage } from './browser_run.mjs';
import { readPng, pixel } from './png.mjs';
import { word } from '../words.mjs';

const [chromium, buildDir, work] = process.argv.slice(2);
if (!work) {
  console.error('usage: phone_check.mjs CHROMIUM BUILD_DIR WORK_DIR');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const PHONE = { width: 390, height: 844, scale: 3, mobile: true };
const SHOWN = `JSON.stringify((() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), card = document.getElementById('start-card');
  return { css: [r.left, r.top, r.width, r.height], buffer: [c.width, c.height], sound: document.body.dataset.sound,
           card: card.hidden ? null : card.textContent, lang: document.documentElement.lang };
})())`;
// The game's animations run on its own clock, which a busy machine's frames hold back.
const settle = (frames = 90) => ({ frames });
const tap = (x, y, frames = 90) => [{ tap: [x, y] }, settle(frames)];
const green = ([r, g, b]) => g > 150 && g > r + 60 && g > b + 20;
const menuShown = (png) => green(pixel(readPng(png), 420, 1086));  // the menu's start button
// Title -> the first run's accessibility page -> its Close -> the main menu. The title waits for
// the save to be read, which a busy machine may make long; a tap that came too early is tapped
// again (neither spot is a button on the other screens on the way).
const toMenu = [settle(60), { until: menuShown, tries: 6, steps: [{ tap: [195, 120] }, settle(150), ...tap(195, 708)] }];

// Rows of one colour across the whole picture at its top or bottom edge: a band of page or bars.
function bandRows(img) {
  const uniform = (y) => {
    const [r0, g0, b0] = pixel(img, 0, y);
    for (let x = 0; x < img.width; x += 3) {
      const [r, g, b] = pixel(img, x, y);
      if (Math.abs(r - r0) + Math.abs(g - g0) + Math.abs(b - b0) > 6) return false;
    }
    return true;
  };
  let top = 0, bottom = 0;
  while (top < img.height && uniform(top)) ++top;
  while (bottom < img.height && uniform(img.height - 1 - bottom)) ++bottom;
  return Math.max(top, bottom);
}

const { server, origin } = await servePage(buildDir);
const slowServer = await servePage(buildDir, { quiet: true });
const page = (lang, from = origin) => `${from}index.html?args=${encodeURIComponent(`--lang ${lang}`)}`;
const phone = (name, lang, afterwards) => runPage({ chromium, profile: path.join(work, `profile-${name}`),
  outDir: path.join(work, name), url: page(lang), waitFor: 'first-frame', device: PHONE, afterwards });
const shot = (name, file) => readPng(path.join(work, name, `${file}.png`));

try {
  // loading: a slow line (the page comes compressed, about a third of its size, so 2 Mbit/s
  // leaves the bar half way after 2.5 s)
  const sizes = JSON.parse(fs.readFileSync(path.join(buildDir, 'turbolanes.sizes.json'), 'utf8'));
  const slow = await runPage({ chromium, profile: path.join(work, 'profile-loading'), outDir: path.join(work, 'loading'),
    url: page('ja', slowServer.origin), waitFor: 'nothing', device: PHONE, network: { bytesPerSecond: 250000, latencyMs: 40 },
    afterwards: [{ waitMs: 2500 }, { capture: 'loading' }, { note: `JSON.stringify({ text: document.getElementById('status-text').textContent,
      value: document.getElementById('progress').value, max: document.getElementById('progress').max,
      bytes: document.getElementById('loaded').textContent })` }] });
  const bar = JSON.parse(slow.notes[0]);
  const whole = Object.values(sizes).reduce((a, b) => a + b, 0);
  check(bar.text === word('ja', 'loading'), `the loading line reads ${bar.text}`);
  check(bar.max === whole && bar.value > 0 && bar.value < whole, `the bar stands at ${bar.value} of ${bar.max}, not of ${whole}`);
  check(new RegExp(`^\\d+\\.\\d / ${(whole / 1e6).toFixed(1)} MB$`).test(bar.bytes), `the bytes loaded read ${bar.bytes}`);

  // screens
  for (const lang of ['ko', 'ja', 'en', 'zh']) {
    const r = await phone(`screen-${lang}`, lang, [settle(30), { note: SHOWN }, { capture: 'title' }, ...toMenu,
                                                  { capture: 'menu' }]);
    const shown = JSON.parse(r.notes[0]);
    check(shown.css.join() === '0,0,390,844', `${lang}: the canvas covers ${shown.css} of the 390 x 844 screen`);
    check(shown.buffer.join() === '780,1688', `${lang}: drawn at ${shown.buffer}, not at the capped ratio of 2`);
    check(shown.lang === lang, `${lang}: the page says its language is ${shown.lang}`);
    check(shown.sound !== 'waiting' || shown.card === word(lang, 'tapToStart'),
          `${lang}: sound waits for a gesture and the card reads ${JSON.stringify(shown.card)}`);
    for (const file of ['title', 'menu']) {
      const img = shot(`screen-${lang}`, file);
      check(img.width === 1170 && img.height === 2532, `${lang} ${file}: a ${img.width} x ${img.height} picture`);
      check(bandRows(img) < 6, `${lang} ${file}: a band of ${bandRows(img)} rows of one colour at an edge`);
    }
    const start = pixel(shot(`screen-${lang}`, 'menu'), 420, 1086);
    check(green(start), `${lang}: no green start button on the menu: ${start}`);
  }

  // touch
  const watch = `(() => {
    window.tlSeen = { downloads: [], pickers: 0, tabs: [] };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { if (this.download) tlSeen.downloads.push(this.download); else click.call(this); };
    HTMLInputElement.prototype.click = function () { if (this.type === 'file') tlSeen.pickers += 1; };
    window.open = (url) => { tlSeen.tabs.push(url); return {}; };
  })()`;
  const pickJunk = `(() => {
    const picker = document.getElementById('import-file'), files = new DataTransfer();
    files.items.add(new File(['not a save of this game'], 'junk.txt'));
    picker.files = files.files;
    picker.dispatchEvent(new Event('change'));
  })()`;
  // The car's kerb: where the grass ends from the left on a row between the horizon and the car.
  const kerb = (img) => {
    for (let x = 0; x < img.width; ++x) {
      const [r, g, b] = pixel(img, x, 1500);
      if (!(g > 150 && g > r + 20 && g > b + 40)) return x;
    }
    return img.width;
  };
  const r = await phone('touch', 'en', [
    settle(30), { note: SHOWN }, { tap: [195, 120] }, settle(30), { note: SHOWN }, ...toMenu,
    { evaluate: watch }, { capture: 'menu' },
    // the car shop's strip
    ...tap(102, 503, 120), { capture: 'shop' }, { swipe: [300, 400, 80, 400] }, settle(), { capture: 'swiped' },
    ...tap(351, 43),
    // Options: the save file, out and in
    ...tap(317, 35), ...tap(211, 528), ...tap(211, 444, 30), { note: 'JSON.stringify(tlSeen)' },
    ...tap(211, 506, 60), ...tap(115, 494, 30), { note: 'JSON.stringify(tlSeen)' }, { evaluate: pickJunk }, settle(30),
    { capture: 'refused' }, ...tap(169, 564),
    // Options: the maker's page, then back to the menu
    ...tap(211, 402, 30), { note: 'JSON.stringify(tlSeen)' }, ...tap(195, 662),
    // a run: its help, a tap on the left button, the pause dialog's way to the menu
    ...tap(195, 362, 150), ...tap(195, 533, 60), { capture: 'road' }, ...tap(75, 756, 60), { capture: 'steered' },
    ...tap(195, 765, 30), ...tap(350, 38, 60), { capture: 'paused' }, ...tap(114, 455, 150), { capture: 'back' },
    // Options: quit, which in a page comes back to the title
    ...tap(317, 35), ...tap(211, 591, 60), { capture: 'quit' }, ...tap(115, 494, 30), { capture: 'title' },
  ]);
  const [before, after] = r.notes.slice(0, 2).map((n) => JSON.parse(n));
  check(before.sound !== 'waiting' || before.card, 'sound waits for a gesture and no card says so');
  check(after.sound !== 'waiting' && !after.card, `after the first tap the sound is ${after.sound}, the card ${after.card}`);
  const [, exported, picked, opened] = [null, ...r.notes.slice(2)].map((n) => n && JSON.parse(n));
  check(exported.downloads.join() === 'turbolanes-save.txt', `the export's downloads: ${exported.downloads}`);
  check(picked.pickers === 1, `the import opened the file picker ${picked.pickers} times`);
  check(/refused/.test(r.log), `the junk file was not refused:\n${r.log}`);
  check(opened.tabs.length === 1 && /^https?:\/\//.test(opened.tabs[0]), `"Our page" opened ${opened.tabs}`);

  const button = (img) => pixel(img, 585, 2110);  // the shop's bottom button, under its label: Start when owned, Buy when not
  const [sr, sg] = button(shot('touch', 'shop')), swiped = button(shot('touch', 'swiped'));
  check(sr > 200 && sr > sg + 60, `the shop does not open on the owned car's start button: ${[sr, sg]}`);
  check(green(swiped), `the swipe did not bring the next car's buy button: ${swiped}`);
  const road = kerb(shot('touch', 'road')), steered = kerb(shot('touch', 'steered'));
  check(steered - road > 100, `a tap on the left button did not move the car: kerb at ${road} then ${steered}`);
  check(green(pixel(shot('touch', 'back'), 420, 1086)), 'the pause dialog did not lead to the menu');
  check(!green(pixel(shot('touch', 'title'), 420, 1086)), 'Quit stayed on the menu');
} finally {
  server.kill();
  slowServer.server.kill();
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
