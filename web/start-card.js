// Sound in a page may start only after the player's first gesture. The page keeps every audio
// context the game makes, tries to start them on the first input of any kind, and, where the
// browser still holds them (nothing touched yet, or a key such as Escape, which browsers do
// not count), shows a card asking for a tap or a key. The card lets every input through to the
// game, and goes once the sound runs.
const contexts = [];
let spare = null;  // made ahead by prepareSound, for the game's first plain construction
const Native = window.AudioContext || window.webkitAudioContext;
if (Native) {
  const Kept = class extends Native {
    constructor(...args) {
      if (spare && args.length === 0) {
        const made = spare;
        spare = null;
        return made;
      }
      super(...args);
      contexts.push(this);
    }
  };
  window.AudioContext = Kept;
  if (window.webkitAudioContext) window.webkitAudioContext = Kept;
}

const INPUTS = ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown', 'keyup', 'click'];
const held = () => contexts.some((c) => c.state === 'suspended');

// Building an audio context takes the browser tens of milliseconds. Called in a task of its
// own before the game starts, so the game's long first task does not also carry it; the
// game's own construction (without options, as its audio library makes it) then gets this one.
export function prepareSound() {
  if (Native && !spare && contexts.length === 0) {
    try {
      spare = new window.AudioContext();
    } catch (e) {
      spare = null;  // the game's own attempt will meet the same refusal and go on silent
    }
  }
}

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
