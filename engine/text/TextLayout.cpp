#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"

namespace engine {

bool isBreakingSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == kZeroWidthSpace; }

bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FFF) ||   // radicals
           (cp >= 0x3001 && cp <= 0x30FF) ||   // CJK punctuation, hiragana, katakana
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool noBreakBefore(char32_t cp) {
    switch (cp) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'」': case U'』':
        case U'）': case U'】': case U'〉': case U'》': case U'〕': case U'］': case U'｝': case U'ー':
        case U'・': case U'：': case U'；': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ':
        case U'っ': case U'ゃ': case U'ゅ': case U'ょ': case U'ゎ': case U'ァ': case U'ィ': case U'ゥ':
        case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'ヮ': case U'ヵ':
        case U'ヶ': case U'…': case U'々': case U'ゝ': case U'ゞ': case U'ヽ': case U'ヾ': case U'!':
        case U'?': case U'.': case U',': case U')': case U']': case U'}': case U':': case U';':
            return true;
        default:
            return false;
    }
}

bool noBreakAfter(char32_t cp) {
    switch (cp) {
        case U'「': case U'『': case U'（': case U'【': case U'〈': case U'《': case U'〔': case U'［':
        case U'｛': case U'(': case U'[': case U'{':
            return true;
        default:
            return false;
    }
}

bool breaksBefore(const std::vector<char32_t>& cps, std::size_t i) {
    if (i == 0 || i >= cps.size() || isBreakingSpace(cps[i])) return false;
    return isBreakingSpace(cps[i - 1]);
}

std::string withoutBreakMarks(std::string_view utf8) {
    static constexpr std::string_view kMark = "\u200B";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0;;) {
        const std::size_t mark = utf8.find(kMark, at);
        out.append(utf8.substr(at, mark - at));
        if (mark == std::string_view::npos) return out;
        at = mark + kMark.size();
    }
}

bool mayCutBefore(const std::vector<char32_t>& cps, std::size_t i) {
    if (i == 0 || i >= cps.size()) return false;
    const char32_t cp = cps[i], prev = cps[i - 1];
    return (breaksAnywhere(cp) || breaksAnywhere(prev)) && !noBreakBefore(cp) && !noBreakAfter(prev);
}

std::size_t TextLayout::cutPoint(std::size_t begin, std::size_t at) const {
    for (std::size_t k = at; k > begin; --k)
        if (mayCutBefore(m_cps, k)) return k;
    return at;
}

namespace {
// The mark is never drawn; fonts without a glyph for it must not give it a width.
float advanceOf(Font& font, char32_t cp) {
    // A newline is also kept from the font, so it adds no width in measureLine, which does not
    // split lines.
    return cp == U'\n' || cp == kZeroWidthSpace ? 0.0f : font.glyph(cp).advance;
}
}  // namespace

float TextLayout::measureLine(Font& font, std::string_view utf8) {
    std::vector<char32_t> cps;
    decodeUtf8(utf8, cps);
    float w = 0;
    for (char32_t cp : cps) w += advanceOf(font, cp);
    return w;
}

void TextLayout::build(Font& font, std::string_view utf8, const TextLayoutSettings& s) {
    decodeUtf8(utf8, m_cps);
    m_advances.resize(m_cps.size());
    m_widestWord = 0;
    float word = 0;
    for (std::size_t i = 0; i < m_cps.size(); ++i) {
        m_advances[i] = advanceOf(font, m_cps[i]);
        if (m_cps[i] == U'\n' || breaksBefore(m_cps, i)) word = 0;
        if (!isBreakingSpace(m_cps[i])) word += m_advances[i];
        m_widestWord = std::max(m_widestWord, word);
    }

    // Greedy line filling; `breakAt` is the first code point of the next line at
    // the latest break opportunity seen on the current one.
    m_lines.clear();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::size_t n = m_cps.size();
    const bool wrap = s.wrap && s.width > 0;
    auto widthOf = [&](std::size_t b, std::size_t e) {
        float w = 0;
        for (std::size_t k = b; k < e; ++k) w += m_advances[k];
        return w;
    };
    auto emit = [&](std::size_t b, std::size_t e) {
        while (e > b && isBreakingSpace(m_cps[e - 1])) --e;
        m_lines.push_back({b, e, widthOf(b, e)});
    };
    m_cutWords = false;
    std::size_t lineBegin = 0, breakAt = kNone;
    float x = 0;
    for (std::size_t i = 0; i < n;) {
        const char32_t cp = m_cps[i];
        if (cp == U'\n') {
            emit(lineBegin, i);
            lineBegin = ++i;
            x = 0;
            breakAt = kNone;
            continue;
        }
        if (i > lineBegin && breaksBefore(m_cps, i)) breakAt = i;
        if (wrap && !isBreakingSpace(cp) && i > lineBegin && x + m_advances[i] > s.width) {
            const bool wordFits = breakAt != kNone && breakAt > lineBegin;
            const std::size_t at = wordFits ? breakAt : cutPoint(lineBegin, i);
            m_cutWords = m_cutWords || !wordFits;
            emit(lineBegin, at);
            lineBegin = at;
            breakAt = kNone;
            x = widthOf(lineBegin, i);
            continue;  // look at code point i again, now on the new line
        }
        x += m_advances[i];
        ++i;
    }
    emit(lineBegin, n);

    const float lineStep = std::round(font.lineSkip() * s.lineSpacing);
    m_lineCount = static_cast<int>(m_lines.size());
    m_height = m_lineCount > 0 ? lineStep * static_cast<float>(m_lineCount - 1) + font.height() : 0.0f;
    m_width = 0;
    for (const Line& l : m_lines) m_width = std::max(m_width, l.width);

    const int col = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    m_top = row == 0 ? 0.0f : (row == 1 ? std::round((s.height - m_height) * 0.5f) : s.height - m_height);
    m_left = col == 0 ? 0.0f : (col == 1 ? std::round((s.width - m_width) * 0.5f) : s.width - m_width);

    m_glyphs.clear();
    float y = m_top;
    for (const Line& l : m_lines) {
        float pen = col == 0 ? 0.0f : (col == 1 ? std::round((s.width - l.width) * 0.5f) : s.width - l.width);
        for (std::size_t k = l.begin; k < l.end; ++k) {
            if (!isBreakingSpace(m_cps[k])) m_glyphs.push_back({pen, y, m_cps[k]});
            pen += m_advances[k];
        }
        y += lineStep;
    }
}

}  // namespace engine
