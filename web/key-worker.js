// Derives save keys for the game's threads with the browser's own PBKDF2, which runs beside
// the page instead of on it. The page lends this worker the game's memory; a thread that asks
// (on a broadcast channel, see src/data/storage/web/CryptoWeb.cpp) waits on a word of it:
// 0 asked, 1 taken, 2 done, 3 failed, -1 given up.
'use strict';

const channel = new BroadcastChannel('turbolanes-save-key');
let memory = null;
const early = [];  // requests that came before the memory

async function derive({ password, salt, iterations, length }) {
  const base = await crypto.subtle.importKey('raw', password, 'PBKDF2', false, ['deriveBits']);
  const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, base, length * 8);
  return new Uint8Array(bits);
}

async function answer(request) {
  const words = new Int32Array(memory.buffer);
  const at = request.state >> 2;
  // A thread that stopped waiting has moved on; its memory is no longer the request's.
  if (Atomics.compareExchange(words, at, 0, 1) !== 0) return;
  Atomics.notify(words, at);
  let outcome = 3;
  try {
    const key = await derive(request);
    // The memory may have grown meanwhile; its buffer now is the one to write.
    new Uint8Array(memory.buffer, request.out, request.length).set(key);
    outcome = 2;
  } catch (e) {
    console.warn('save key derivation failed', e);
  }
  const now = new Int32Array(memory.buffer);
  Atomics.store(now, at, outcome);
  Atomics.notify(now, at);
  if (outcome === 2) channel.postMessage({ derived: true });  // for the page, which counts them
}

self.onmessage = ({ data }) => {
  if (!(data.memory instanceof WebAssembly.Memory)) return;
  memory = data.memory;
  early.splice(0).forEach(answer);
};

channel.onmessage = ({ data }) => {
  if (data.derived) return;
  if (memory) answer(data);
  else early.push(data);
};
