// Makes the page an app that starts offline and on any static host, through its service worker
// (web/sw.js): called first, before anything of the game is loaded. Resolves once the page may
// load the game; never resolves when the page reloads itself instead:
//   - a new build's worker is waiting: it takes over, and the page starts again on the new build;
//   - the page is not isolated yet (the first visit on a host that does not send the isolation
//     headers): once the worker controls the page, one reload gets them from it.
const ONCE = 'turbolanes-isolation-reload';

const reload = () => new Promise(() => location.reload());

const controllerChange = () =>
  new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
const controlled = () => (navigator.serviceWorker.controller ? Promise.resolve() : controllerChange());

export async function prepareOffline() {
  if (!('serviceWorker' in navigator)) return;
  let registration;
  try {
    registration = await navigator.serviceWorker.register('sw.js');
  } catch (e) {
    console.warn('no service worker: the game needs the network and an isolating host', e);
    return;
  }
  if (registration.waiting && navigator.serviceWorker.controller) {
    const change = controllerChange();
    registration.waiting.postMessage('take-over');
    await change;
    return reload();
  }
  if (globalThis.crossOriginIsolated) {
    sessionStorage.removeItem(ONCE);
    return;
  }
  // Only once: a browser that will not isolate the page gets the game's own error instead of
  // a page that reloads for ever.
  if (sessionStorage.getItem(ONCE)) return;
  sessionStorage.setItem(ONCE, '1');
  await controlled();
  return reload();
}
