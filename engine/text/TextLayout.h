#pragma once
// Lines, wrapping and alignment of a string in a box, in the pixels of the font
// it is laid out with. A layout object keeps its buffers, so laying out the
// same label again allocates nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutSettings {
    float width = 0.0f;   // box size in pixels
    float height = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;     // false: lines run past the box instead of breaking
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    float x = 0, y = 0;   // pen position at the top of its line, box coordinates, y down
    char32_t cp = 0;
};

class TextLayout {
public:
    void build(Font& font, std::string_view utf8, const TextLayoutSettings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return m_glyphs; }
    int lineCount() const { return m_lineCount; }
    // Extent of the laid-out text (widest line without trailing spaces; all line boxes).
    float width() const { return m_width; }
    float height() const { return m_height; }
    // Where the first line box starts inside the box (the alignment's offsets).
    float left() const { return m_left; }
    float top() const { return m_top; }
    // A word had to be cut because it was wider than the box on its own.
    bool cutWords() const { return m_cutWords; }
    // Width of the widest run the layout may not break (a word, or a Japanese phrase).
    float widestWord() const { return m_widestWord; }

    // Width of a single unbroken line, for sizing boxes to their text.
    static float measureLine(Font& font, std::string_view utf8);

private:
    struct Line {
        std::size_t begin, end;  // code point range, trailing spaces excluded from `end`
        float width;
    };
    // Where a line that overflows inside one word is cut: the last point in (begin, at] that
    // mayCutBefore allows, else `at`.
    std::size_t cutPoint(std::size_t begin, std::size_t at) const;
    std::vector<char32_t> m_cps;
    std::vector<float> m_advances;
    std::vector<Line> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
    int m_lineCount = 0;
    bool m_cutWords = false;
    float m_widestWord = 0;
    float m_width = 0, m_height = 0, m_left = 0, m_top = 0;
};

// Line-break classes used by the wrapper; public so their rules can be tested.
bool isBreakingSpace(char32_t cp);
// A zero-width space marks where a line may break in text written without spaces between words:
// the string-sheet compiler writes one at each such place in Japanese and Chinese texts.
inline constexpr char32_t kZeroWidthSpace = 0x200B;
// Whether a line may begin at cps[i]: only after a space or a zero-width space, so a Japanese or
// Chinese word, which the marks keep whole, is never cut in two.
bool breaksBefore(const std::vector<char32_t>& cps, std::size_t i);
// The text as the player reads it: without the break marks.
std::string withoutBreakMarks(std::string_view utf8);

// The last resort, for a word wider than the whole line: characters written without spaces
// (Han, kana, full-width forms) may be cut between them, but no line then begins with closing
// punctuation, a small kana or a prolonged-sound mark (、。」ッー・ ...), nor ends with an
// opening bracket (「（ ...). Hangul is not among them: Korean wraps at spaces.
bool breaksAnywhere(char32_t cp);
bool noBreakBefore(char32_t cp);
bool noBreakAfter(char32_t cp);
bool mayCutBefore(const std::vector<char32_t>& cps, std::size_t i);

}  // namespace engine
