// The game's fonts in the page: one Noto Sans CJK face per language, cut at build time to the
// game's characters, each about 220 KB a weight. The page sends the face of the language the
// game starts in and fetches another only when the game asks for it (a language change), so
// a player downloads one face, not three.

const FOLDER = '/assets/fonts';  // where the game looks for them (engine/text/web/FontLocatorWeb.cpp)
const SHIPPED = new Set(['KR', 'JP', 'SC']);

// The face the game takes for a language code (a --lang argument, or the browser's language,
// which the game reads as its locale): Japanese and Simplified Chinese have their own; Korean,
// English, Traditional Chinese and any other language take the Korean one.
export function faceForLanguage(code) {
  const parts = String(code || '').toLowerCase().split(/[.@]/)[0].split(/[-_]/);
  if (parts[0] === 'ja') return 'JP';
  if (parts[0] !== 'zh') return 'KR';
  for (const p of parts.slice(1)) {
    if (['hant', 'tw', 'hk', 'mo'].includes(p)) return 'KR';
    if (p === 'hans') return 'SC';
  }
  return 'SC';
}

// The language the game will start in: its --lang argument, else the browser's first language.
export function startLanguage(args) {
  const i = args.indexOf('--lang');
  if (i >= 0 && i + 1 < args.length) return args[i + 1];
  return (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
}

function faceFiles(tag) {
  return ['Regular', 'Bold'].map((weight) => `NotoSansCJK${tag}-${weight}.otf`);
}

async function fetchFont(name) {
  const response = await fetch(`fonts/${name}`);
  if (!response.ok) throw new Error(`cannot fetch the font ${name} (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}

// Starts fetching the start language's face at once, beside the game's own download; the
// promise's `install(game)` puts it where the game looks, before the game starts.
export function fetchStartFonts(args) {
  const names = faceFiles(faceForLanguage(startLanguage(args)));
  const fetched = Promise.all(names.map(async (name) => [name, await fetchFont(name)]));
  fetched.catch(() => {});  // reported when installed, not as an unhandled rejection before
  return {
    async install(game) {
      game.FS.mkdirTree(FOLDER);
      for (const [name, bytes] of await fetched) game.FS.writeFile(`${FOLDER}/${name}`, bytes);
    },
  };
}

// The game asks for a face it lacks (engine: Module.tlWantFont); once it is in its folder the
// game is told to look again, and draws with what it has meanwhile.
export function serveFontRequests(game) {
  const asked = new Set();
  game.tlWantFont = (name) => {
    const tag = (name.match(/^NotoSansCJK([A-Z]+)-(Regular|Bold)\.otf$/) || [])[1];
    if (!SHIPPED.has(tag) || asked.has(name)) return;
    asked.add(name);
    fetchFont(name)
      .then((bytes) => {
        game.FS.writeFile(`${FOLDER}/${name}`, bytes);
        game._tl_fonts_arrived();
      })
      .catch((e) => {
        asked.delete(name);
        console.warn(e.message);
      });
  };
}
