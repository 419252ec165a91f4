#include "LineBreakMarks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tlstrings {

namespace {

using Iterator = std::unique_ptr<icu::BreakIterator>;

Iterator Checked(icu::BreakIterator* it, UErrorCode status, const char* what) {
    Iterator owned(it);
    if (U_FAILURE(status) || !owned)
        throw std::runtime_error(std::string("cannot load the line-break rules for ") + what + ": " + u_errorName(status));
    return owned;
}

// Strict rules keep small kana and the prolonged-sound mark off the start of a line; the
// phrase mode keeps Japanese words and their particles together ("ゲームオーバー！" whole).
// An ICU before 72 ignores the phrase keyword and breaks between any two kana; the sheet
// would then cut words, so the compiler stops instead.
Iterator JapaneseLines() {
    UErrorCode status = U_ZERO_ERROR;
    icu::BreakIterator* it = icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict;lw=phrase"), status);
    Iterator lines = Checked(it, status, "Japanese");
    const icu::UnicodeString word = icu::UnicodeString::fromUTF8("ゲームオーバー");
    lines->setText(word);
    if (lines->next() != word.length())
        throw std::runtime_error("this ICU breaks Japanese between letters, not phrases (it needs ICU 72 or later)");
    return lines;
}

Iterator ChineseLines() {
    UErrorCode status = U_ZERO_ERROR;
    icu::BreakIterator* it = icu::BreakIterator::createLineInstance(icu::Locale("zh@lb=strict"), status);
    return Checked(it, status, "Chinese");
}

// Chinese has no phrase mode; the dictionary's word boundaries keep words such as 涡轮 whole.
Iterator ChineseWords() {
    UErrorCode status = U_ZERO_ERROR;
    icu::BreakIterator* it = icu::BreakIterator::createWordInstance(icu::Locale("zh"), status);
    return Checked(it, status, "Chinese words");
}

std::set<int32_t> Boundaries(icu::BreakIterator& it, const icu::UnicodeString& text) {
    std::set<int32_t> out;
    it.setText(text);
    for (int32_t p = it.next(); p != icu::BreakIterator::DONE; p = it.next()) out.insert(p);
    return out;
}

bool IsSpace(UChar32 c) { return c == U'\n' || u_isUWhiteSpace(c); }

// "{0}" is replaced by a number at run time and belongs to the words around it ("{0}m", "{0}秒").
bool EndsWithPlaceholder(const icu::UnicodeString& s, int32_t end) {
    if (end < 3 || s.charAt(end - 1) != u'}') return false;
    int32_t i = end - 2;
    while (i > 0 && u_isdigit(s.charAt(i))) --i;
    return i < end - 2 && s.charAt(i) == u'{';
}
bool StartsWithPlaceholder(const icu::UnicodeString& s, int32_t begin) {
    if (begin >= s.length() || s.charAt(begin) != u'{') return false;
    int32_t i = begin + 1;
    while (i < s.length() && u_isdigit(s.charAt(i))) ++i;
    return i > begin + 1 && i < s.length() && s.charAt(i) == u'}';
}

// The strict rules' own classes, checked again: the phrase mode adds breaks of its own and
// does not hold all of them (it would break before the ッ of "）ッ").
bool NoBreakBefore(UChar32 c) {
    switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
        case U_LB_CLOSE_PUNCTUATION: case U_LB_CLOSE_PARENTHESIS: case U_LB_EXCLAMATION: case U_LB_NONSTARTER:
        case U_LB_CONDITIONAL_JAPANESE_STARTER: case U_LB_INFIX_NUMERIC: case U_LB_INSEPARABLE: case U_LB_GLUE:
            return true;
        default:
            return false;
    }
}
bool NoBreakAfter(UChar32 c) {
    const int32_t cls = u_getIntPropertyValue(c, UCHAR_LINE_BREAK);
    return cls == U_LB_OPEN_PUNCTUATION || cls == U_LB_GLUE;
}

bool WantsMark(const icu::UnicodeString& s, int32_t at) {
    if (NoBreakBefore(s.char32At(at)) || NoBreakAfter(s.char32At(s.moveIndex32(at, -1)))) return false;
    return !EndsWithPlaceholder(s, at) && !StartsWithPlaceholder(s, at);
}

// Break positions with the text's two ends around them: segment i is [bounds[i], bounds[i + 1]).
using Bounds = std::vector<int32_t>;

// Letters of a segment, leaving out punctuation and spaces ("そう。" has two).
int32_t LetterCount(const icu::UnicodeString& s, int32_t begin, int32_t end, bool* allHiragana = nullptr) {
    int32_t letters = 0;
    bool hiragana = true;
    for (int32_t i = begin; i < end; i = s.moveIndex32(i, 1)) {
        const UChar32 c = s.char32At(i);
        if (u_ispunct(c) || IsSpace(c)) continue;
        ++letters;
        UErrorCode status = U_ZERO_ERROR;
        hiragana = hiragana && uscript_getScript(c, &status) == USCRIPT_HIRAGANA;
    }
    if (allHiragana) *allHiragana = hiragana && letters > 0;
    return letters;
}

// Joins segment i to its neighbour: the previous one, or the next for the first segment.
void JoinSegment(Bounds& b, std::size_t i, bool preferNext) {
    const std::size_t last = b.size() - 2;
    if (last == 0) return;
    const bool next = i == 0 || (preferNext && i < last);
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(next ? i + 1 : i));
}

// The phrase model of short texts cuts off verb endings and auxiliaries ("落と|そう", "くだ|さい")
// and leaves prefixes and one-letter words alone ("ご|ほうび", "初期|化"): those belong to a
// neighbour.
void JoinJapaneseFragments(const icu::UnicodeString& s, Bounds& b) {
    for (std::size_t i = 0; i + 1 < b.size();) {
        bool hiragana = false;
        const int32_t letters = LetterCount(s, b[i], b[i + 1], &hiragana);
        if (b.size() > 2 && hiragana && letters <= 2 && i > 0) {
            JoinSegment(b, i, false);
            continue;  // the joined segment is looked at again
        }
        if (b.size() > 2 && letters == 1) {
            JoinSegment(b, i, true);
            if (i > 0 && i + 1 == b.size() - 1) --i;
            continue;
        }
        ++i;
    }
}

// Where the dictionary does not know a word (a name, a rare term) it falls back to single
// characters; a run of them is more likely one word than several. A last character alone is
// mostly the end of a word it did not know (涡轮|槽, 出租|车) and would stand alone on a line.
void JoinChineseSingles(const icu::UnicodeString& s, Bounds& b) {
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        std::size_t run = i;  // the run of one-letter segments starting at i ends before run
        while (run + 1 < b.size() && LetterCount(s, b[run], b[run + 1]) == 1) ++run;
        if (run - i >= 2) b.erase(b.begin() + static_cast<std::ptrdiff_t>(i + 1), b.begin() + static_cast<std::ptrdiff_t>(run));
    }
    if (b.size() > 2 && LetterCount(s, b[b.size() - 2], b.back()) == 1) b.erase(b.end() - 2);
}

}  // namespace

struct LineBreakMarker::Rules {
    Iterator japaneseLines = JapaneseLines();
    Iterator chineseLines = ChineseLines();
    Iterator chineseWords = ChineseWords();
};

LineBreakMarker::LineBreakMarker() : m_rules(std::make_unique<Rules>()) {}

LineBreakMarker::~LineBreakMarker() = default;

std::string LineBreakMarker::Mark(std::string_view utf8, BreakLanguage language) {
    if (utf8.find(kBreakMark) != std::string_view::npos) return std::string(utf8);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));

    std::set<int32_t> breaks;
    if (language == BreakLanguage::Japanese) {
        breaks = Boundaries(*m_rules->japaneseLines, text);
    } else {
        const std::set<int32_t> lines = Boundaries(*m_rules->chineseLines, text);
        const std::set<int32_t> words = Boundaries(*m_rules->chineseWords, text);
        for (int32_t p : lines)
            if (words.count(p)) breaks.insert(p);
    }

    // Each run between spaces and line breaks is a text of its own for the joins.
    std::vector<int32_t> marks;
    for (int32_t begin = 0; begin < text.length();) {
        if (IsSpace(text.char32At(begin))) {
            begin = text.moveIndex32(begin, 1);
            continue;
        }
        int32_t end = begin;
        while (end < text.length() && !IsSpace(text.char32At(end))) end = text.moveIndex32(end, 1);
        Bounds bounds{begin};
        for (auto p = breaks.upper_bound(begin); p != breaks.end() && *p < end; ++p)
            if (WantsMark(text, *p)) bounds.push_back(*p);
        bounds.push_back(end);
        if (language == BreakLanguage::Japanese) JoinJapaneseFragments(text, bounds);
        else JoinChineseSingles(text, bounds);
        marks.insert(marks.end(), bounds.begin() + 1, bounds.end() - 1);
        begin = end;
    }

    icu::UnicodeString marked;
    int32_t from = 0;
    for (int32_t p : marks) {
        marked.append(text, from, p - from).append(static_cast<UChar>(0x200B));
        from = p;
    }
    marked.append(text, from, text.length() - from);
    std::string out;
    marked.toUTF8String(out);
    return out;
}

}  // namespace tlstrings
