// Derives save keys for the game's threads with the browser's own PBKDF2, which runs beside
// the page instead of on it. A thread that asks waits on a word of the game's shared memory
// (see src/data/storage/web/CryptoWeb.cpp): 0 asked, 1 taken, 2 done, 3 failed, -1 given up.
'use strict';

const channel = new BroadcastChannel('turbolanes-save-key');

async function derive({ password, salt, iterations, length }) {
  const base = await crypto.subtle.importKey('raw', password, 'PBKDF2', false, ['deriveBits']);
  const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, base, length * 8);
  return new Uint8Array(bits);
}

channel.onmessage = async ({ data }) => {
  const words = new Int32Array(data.memory);
  const at = data.state >> 2;
  // A thread that stopped waiting has moved on; its memory is no longer the request's.
  if (Atomics.compareExchange(words, at, 0, 1) !== 0) return;
  Atomics.notify(words, at);
  let outcome = 3;
  try {
    new Uint8Array(data.memory, data.out, data.length).set(await derive(data));
    outcome = 2;
  } catch (e) {
    console.warn('save key derivation failed', e);
  }
  Atomics.store(words, at, outcome);
  Atomics.notify(words, at);
};
