// The game in a real browser (headless chromium, WebGL2 through SwiftShader), served from the
// build folder as a player gets it:
//   play    a seeded run with the scripted input the desktop's window test uses, stepped tick
//           by tick, prints the desktop's own summary line for the same run, byte for byte,
//           and its screenshots are real pictures of the road;
//   menu    the main menu draws in the page as on the desktop (its green start button, its
//           gold title);
//   keys    a windowed game in the page takes the player's keys: a left arrow moves the car,
//           and with it the road's left kerb, across the picture;
//   rebind  on the accessibility page (offered by itself to a fresh profile) steer left is
//           rebound to J and steer right to a stand-in pad's right bumper; after a reload J
//           and the bumper steer the car, the left arrow and the d-pad's right no longer do;
//           the fullscreen key puts the canvas in fullscreen and back;
//   import  a save the desktop game wrote, imported into the page, is the page's game's save;
//   reload  what the game stored (settings, save) is there again after the page is reloaded in
//           the same browser profile, and not in a fresh one.
//   node page_check.mjs CHROMIUM BUILD_DIR DESKTOP_GAME INPUT_SCRIPT WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runPage, servePage } from './browser_run.mjs';
import { readPng, pixel } from './png.mjs';

const [chromium, buildDir, desktopGame, inputScript, work] = process.argv.slice(2);
if (!work) {
  console.error('usage: page_check.mjs CHROMIUM BUILD_DIR DESKTOP_GAME INPUT_SCRIPT WORK_DIR');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const { server, origin } = await servePage(buildDir);
const page = (args, extra = '') => `${origin}index.html?args=${encodeURIComponent(args.join(' '))}${extra}`;

try {
  // play
  fs.copyFileSync(inputScript, path.join(buildDir, 'test-input.txt'));
  const run = ['--headless', '--scene', 'PlayScene', '--seed', '3', '--frames', '600', '--lang', 'en'];
  const shots = ['--screenshot', '180:/shots/early.png', '--screenshot', '380:/shots/later.png'];
  const played = await runPage({ chromium, profile: path.join(work, 'profile-play'), outDir: path.join(work, 'play'),
                                 url: page([...run, ...shots], '&script=test-input.txt') });
  const desktopData = path.join(work, 'desktop-data');
  const desktopLine = execFileSync(desktopGame, [...run, '--script', inputScript, '--data-dir', desktopData],
                                   { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  check(played.done === '1' && played.exit === 0, `the scripted run did not end well: ${JSON.stringify(played).slice(0, 400)}`);
  check(played.summary === desktopLine, `the page's summary differs from the desktop's:\n${played.summary}${desktopLine}`);
  check(played.shots.length === 2, `screenshots taken: ${played.shots}`);
  if (played.shots.length === 2) {
    const early = readPng(path.join(work, 'play', 'early.png'));
    const later = readPng(path.join(work, 'play', 'later.png'));
    check(early.width === 540 && early.height === 960, `screenshot size ${early.width}x${early.height}`);
    // The sky above the road is blue, the road below the car's row is grey asphalt, and the
    // road has moved on between the two pictures.
    const [sr, sg, sb] = pixel(early, 270, 200);
    check(sb > 150 && sb > sr + 40, `no sky at the top of the picture: ${[sr, sg, sb]}`);
    const [ar, ag, ab] = pixel(early, 270, 900);
    check(Math.abs(ar - ag) < 25 && Math.abs(ag - ab) < 40 && ar < 140, `no road at the bottom: ${[ar, ag, ab]}`);
    let changed = 0;
    for (let i = 0; i < early.px.length; i += 4) if (early.px[i] !== later.px[i]) ++changed;
    check(changed > early.width * early.height / 50, `the two pictures are nearly the same (${changed} pixels differ)`);
  }

  // menu
  fs.writeFileSync(path.join(buildDir, 'test-menu.txt'), '30 press escape\n');  // closes the first run's page
  const menu = await runPage({ chromium, profile: path.join(work, 'profile-menu'), outDir: path.join(work, 'menu'),
                               url: page(['--headless', '--scene', 'MainScene', '--lang', 'en', '--frames', '181',
                                          '--screenshot', '180:/shots/menu.png'], '&script=test-menu.txt') });
  check(menu.shots.includes('menu'), `no main menu picture: ${JSON.stringify(menu).slice(0, 300)}`);
  if (menu.shots.includes('menu')) {
    const img = readPng(path.join(work, 'menu', 'menu.png'));
    const [gr, gg, gb] = pixel(img, 330, 430);  // the start button
    check(gg > 150 && gg > gr + 60 && gg > gb + 20, `no green start button: ${[gr, gg, gb]}`);
    const [tr, tg, tb] = pixel(img, 120, 160);  // the title's gold letters
    check(tr > 200 && tg > 150 && tb < 100, `no gold title: ${[tr, tg, tb]}`);
  }

  // keys
  const windowed = await runPage({
    chromium, profile: path.join(work, 'profile-keys'), outDir: path.join(work, 'keys'), waitFor: 'first-frame',
    url: page(['--scene', 'PlayScene', '--lang', 'en', '--seed', '3']),
    // Escape closes the first run's help; then one press of the left arrow.
    // The page's frames come as fast as the machine allows, so on a busy one the slide and the
    // camera's follow take longer: look again later before calling the key lost.
    afterwards: [{ waitMs: 1500 }, { key: 'Escape' }, { waitMs: 500 }, { capture: 'before' }, { key: 'ArrowLeft' },
                 { waitMs: 800 }, { capture: 'after' }, { waitMs: 2000 }, { capture: 'settled' }],
  });
  check(windowed.firstFrameMs > 0, 'the windowed game drew no frame');
  // Where the grass ends from the left on a row between the horizon and the car.
  const kerb = (img) => {
    for (let x = 0; x < img.width; ++x) {
      const [r, g, b] = pixel(img, x, 560);
      if (!(g > 150 && g > r + 20 && g > b + 40)) return x;
    }
    return img.width;
  };
  const shot = (name) => readPng(path.join(work, 'keys', `${name}.png`));
  const before = kerb(shot('before')), moved = Math.max(kerb(shot('after')), kerb(shot('settled')));
  check(moved - before > 60, `the left arrow did not move the car: kerb at ${before} then ${moved}`);

  // rebind
  // A pad in the standard layout with the buttons listed in window.tlPadDown held, in place of
  // the browser's own (headless chromium has none).
  const fakePad = `(() => {
    const button = (down) => ({ pressed: down, touched: down, value: down ? 1 : 0 });
    window.tlPadDown = [];
    navigator.getGamepads = () => [{ id: 'test pad', index: 0, connected: true, mapping: 'standard',
      timestamp: performance.now(), axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, (_, i) => button(window.tlPadDown.includes(i))) }];
  })()`;
  const noteFullscreen = `document.getElementById('log').textContent +=
    'fullscreen: ' + (document.fullscreenElement ? document.fullscreenElement.id : 'none') + '\\n'`;
  const padPress = (button) => [{ evaluate: `window.tlPadDown = [${button}]` }, { waitMs: 300 },
                                { evaluate: 'window.tlPadDown = []' }];
  const rebindProfile = path.join(work, 'profile-rebind');
  await runPage({
    chromium, profile: rebindProfile, outDir: path.join(work, 'rebind-1'), waitFor: 'first-frame',
    url: page(['--scene', 'MainScene', '--lang', 'en']),
    // The key button of the page's last row is at (520, 1043) of the 720 x 1280 canvas, the
    // next-action arrow above it at (627, 951); the page shows the canvas at three quarters of
    // that. Steer left goes to J, then steer right to the pad's right bumper (button 5). The
    // bindings file reaches the browser's storage as soon as the game writes it.
    afterwards: [{ waitMs: 1500 }, { capture: 'page' }, { click: [390, 782] }, { waitMs: 300 }, { key: 'KeyJ' },
                 { waitMs: 500 }, { evaluate: fakePad }, { click: [470, 713] }, { waitMs: 300 },
                 { click: [390, 782] }, { waitMs: 300 }, ...padPress(5), { waitMs: 500 }, { capture: 'rebound' },
                 { waitMs: 2500 }],
  });
  const rebound = await runPage({
    chromium, profile: rebindProfile, outDir: path.join(work, 'rebind-2'), waitFor: 'first-frame',
    url: page(['--scene', 'PlayScene', '--lang', 'en', '--seed', '3']),
    afterwards: [{ waitMs: 1500 }, { key: 'Escape' }, { waitMs: 500 }, { capture: 'before' }, { key: 'ArrowLeft' },
                 { waitMs: 1500 }, { capture: 'arrow' }, { key: 'KeyJ' }, { waitMs: 800 }, { capture: 'after' },
                 { waitMs: 2000 }, { capture: 'settled' },
                 // The d-pad's right (button 15) let go of steering right; the right bumper has it.
                 { evaluate: fakePad }, { waitMs: 300 }, ...padPress(15), { waitMs: 1500 }, { capture: 'dpad' },
                 ...padPress(5), { waitMs: 2000 }, { capture: 'pad' },
                 // The fullscreen key gives the screen to the canvas, and takes it back.
                 { key: 'F11' }, { waitMs: 800 }, { evaluate: noteFullscreen }, { key: 'F11' }, { waitMs: 800 },
                 { evaluate: noteFullscreen }],
  });
  check(!/damaged/.test(rebound.log), `the page found its bindings damaged: ${rebound.log}`);
  const reboundShot = (name) => readPng(path.join(work, 'rebind-2', `${name}.png`));
  const start = kerb(reboundShot('before')), arrow = kerb(reboundShot('arrow'));
  const steered = Math.max(kerb(reboundShot('after')), kerb(reboundShot('settled')));
  check(Math.abs(arrow - start) < 20, `the left arrow still steers after the rebinding: kerb at ${start} then ${arrow}`);
  check(steered - arrow > 60, `J did not steer left after the reload: kerb at ${arrow} then ${steered}`);
  const dpad = kerb(reboundShot('dpad')), padded = kerb(reboundShot('pad'));
  check(Math.abs(dpad - steered) < 20, `the d-pad still steers right after the rebinding: kerb at ${steered} then ${dpad}`);
  check(dpad - padded > 60, `the right bumper did not steer right after the reload: kerb at ${dpad} then ${padded}`);
  const screens = rebound.log.split('\n').filter((l) => l.startsWith('fullscreen: '));
  check(screens.join(',') === 'fullscreen: canvas,fullscreen: none', `F11 in the page: ${screens}`);

  // import
  const desktopSaveDir = path.join(work, 'desktop-save');
  const desktopRun = execFileSync(desktopGame, ['--headless', '--scene', 'PlayScene', '--seed', '1', '--autopilot',
                                                '--frames', '12000', '--data-dir', desktopSaveDir],
                                  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const wallet = JSON.parse(desktopRun).wallet;
  const saveBytes = fs.readFileSync(path.join(desktopSaveDir, 'gamedata.bytes')).toString('base64');
  const importProfile = path.join(work, 'profile-import');
  // Into a running game, which checks the file before it takes it.
  await runPage({ chromium, profile: importProfile, outDir: path.join(work, 'import-1'), waitFor: 'first-frame',
                  url: page(['--scene', 'MainScene', '--lang', 'en']),
                  afterwards: [{ evaluate: `tlImportSave(Uint8Array.from(atob('${saveBytes}'), (c) => c.charCodeAt(0)))
                                              .then((o) => sessionStorage.setItem('outcome', JSON.stringify(o)))` },
                               { until: "sessionStorage.getItem('outcome') && document.body.dataset.firstFrameMs", timeoutMs: 60000 }] });
  const imported = await runPage({ chromium, profile: importProfile, outDir: path.join(work, 'import-2'),
                                   url: page(['--headless', '--scene', 'PlayScene', '--frames', '30']) });
  check(wallet > 0, `the desktop run saved no gold: ${desktopRun}`);
  check(imported.summary && JSON.parse(imported.summary).wallet === wallet,
        `the imported save's wallet is not the desktop's ${wallet}: ${imported.summary}`);

  // reload
  const profile = path.join(work, 'profile-reload');
  const first = await runPage({ chromium, profile, outDir: path.join(work, 'reload-1'),
                                url: page(['--headless', '--scene', 'PlayScene', '--seed', '1', '--autopilot', '--frames', '3000'], '&report=storage') });
  const again = await runPage({ chromium, profile, outDir: path.join(work, 'reload-2'), url: page(['--version'], '&report=storage') });
  const fresh = await runPage({ chromium, profile: path.join(work, 'profile-fresh'), outDir: path.join(work, 'reload-3'),
                                url: page(['--version'], '&report=storage') });
  check(first.storage.includes('preferences.json'), `the run stored nothing: '${first.storage}'`);
  check(again.storage === first.storage, `after a reload the storage holds\n${again.storage}\ninstead of\n${first.storage}`);
  check(fresh.storage === '', `a fresh profile already holds '${fresh.storage}'`);
  check(/^turbolanes \d+\.\d+ \(commit [0-9a-f]+/.test(again.summary), `--version in the page: '${again.summary}'`);
} finally {
  server.kill();
  fs.rmSync(path.join(buildDir, 'test-input.txt'), { force: true });
  fs.rmSync(path.join(buildDir, 'test-menu.txt'), { force: true });
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
