// The page's own words, in the game's four languages. The language is chosen as the game
// chooses its own: the address's --lang if it gives one, else the browser's first language
// (what the game reads from its locale); anything else is English.
const WORDS = {
  loading: { ko: '불러오는 중…', ja: '読み込み中…', en: 'Loading…', zh: '正在加载…' },
  couldNotStart: {
    ko: '게임을 시작할 수 없습니다: {0}', ja: 'ゲームを開始できませんでした: {0}',
    en: 'The game could not start: {0}', zh: '游戏无法启动：{0}',
  },
  noReplay: {
    ko: '아직 내려받을 리플레이가 없습니다.', ja: 'まだダウンロードできるリプレイがありません。',
    en: 'No replay to download yet.', zh: '还没有可下载的回放。',
  },
  tapToStart: {
    ko: '화면을 누르거나 키를 눌러 시작하세요', ja: 'タップするかキーを押してスタート',
    en: 'Tap or press a key to start', zh: '轻触屏幕或按任意键开始',
  },
};

const LANGUAGES = ['ko', 'ja', 'en', 'zh'];

// "ko", "ja", "en" or "zh" for the game's arguments and the browser's languages.
export function pageLanguage(args, browserLanguages = navigator.languages || [navigator.language]) {
  const given = args.indexOf('--lang');
  const wanted = given >= 0 ? args[given + 1] : (browserLanguages[0] || 'en');
  const code = String(wanted || '').toLowerCase().split(/[-_]/)[0];
  return LANGUAGES.includes(code) ? code : 'en';
}

// The word `id` in `lang`, its {0}, {1}, ... filled with `values`.
export function word(lang, id, ...values) {
  const text = WORDS[id][lang] || WORDS[id].en;
  return text.replace(/\{(\d+)\}/g, (_, i) => String(values[Number(i)] ?? ''));
}
