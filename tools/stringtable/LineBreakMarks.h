#pragma once
// Where a line may break in Japanese and Chinese, which are written without spaces between
// words. The string-table compiler writes each such place into the text as a zero-width space
// (U+200B); the game's layout breaks these languages only there and at spaces, so it needs no
// dictionary of its own and every platform breaks a text at the same places.

#include <memory>
#include <string>
#include <string_view>

namespace tlstrings {

inline constexpr std::string_view kBreakMark = "\u200B";

enum class BreakLanguage { Japanese, Chinese };

class LineBreakMarker {
public:
    // Loads the break rules and dictionaries once; throws std::runtime_error when it cannot.
    LineBreakMarker();
    ~LineBreakMarker();
    LineBreakMarker(const LineBreakMarker&) = delete;
    LineBreakMarker& operator=(const LineBreakMarker&) = delete;

    // The text with a mark at every place a line may break: between whole phrases (Japanese)
    // or whole words (Chinese), never before closing punctuation, a small kana or a
    // prolonged-sound mark, never after an opening bracket, never beside a "{0}" placeholder,
    // and never where a space or line break already allows one. A text that already holds a
    // mark is its author's choice and comes back as it is.
    std::string Mark(std::string_view utf8, BreakLanguage language);

private:
    struct Rules;  // ICU's iterators, kept out of this header
    std::unique_ptr<Rules> m_rules;
};

}  // namespace tlstrings
