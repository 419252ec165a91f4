// Sound in a page may start only after the player's first gesture. The page keeps every audio
// context the game makes, tries to start them on the first input of any kind, and, where the
// browser still holds them (nothing touched yet, or a key such as Escape, which browsers do
// not count), shows a card asking for a tap or a key. The card lets every input through to the
// game, and goes once the sound runs.
const contexts = [];
const Native = window.AudioContext || window.webkitAudioContext;
if (Native) {
  const Kept = class extends Native {
    constructor(...args) {
      super(...args);
      contexts.push(this);
    }
  };
  window.AudioContext = Kept;
  if (window.webkitAudioContext) window.webkitAudioContext = Kept;
}

const INPUTS = ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown', 'keyup', 'click'];
const held = () => contexts.some((c) => c.state === 'suspended');

// Call once the game has started; `card` is the element to show while sound waits.
export function watchSound(card) {
  const update = () => {
    card.hidden = !held();
    document.body.dataset.sound = contexts.length === 0 ? 'none' : held() ? 'waiting' : 'running';
  };
  const tryStart = () => {
    for (const c of contexts) if (c.state === 'suspended') c.resume().then(update, update);
    update();
  };
  for (const type of INPUTS) window.addEventListener(type, tryStart, { capture: true, passive: true });
  for (const c of contexts) c.addEventListener('statechange', update);
  update();
}
