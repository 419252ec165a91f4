/*
 * Turns text into typed values independently of the locale, giving nothing when the text as a
 * whole is not such a value. Surrounding blanks are trimmed first, and a number must use up all
 * that remains, so "12abc" is refused instead of read as 12. ParseAs picks among these parsers,
 * and the Converter getters replace a missing result by the caller's default.
 */
#include "data/serial/Converter.h"

#include <charconv>
#include <cmath>
// Older standard libraries (the web toolchain's libc++) lack the floating-point from_chars;
// fast_float parses the same grammar without the locale.
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#include <fast_float/fast_float.h>
#define TL_FLOAT_FROM_CHARS fast_float::from_chars
#else
#define TL_FLOAT_FROM_CHARS std::from_chars
#endif

namespace tldata {

namespace {

// A fixed ASCII set: unlike isspace, it ignores the locale and is defined for negative char
// values.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <class I>
std::optional<I> parseInteger(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    // from_chars takes "-" but not "+"; a signed decimal accepts both.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        // With the "+" gone, from_chars would accept a following "-" and read "+-5" as -5.
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    I value{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
    // A number out of range sets ec, and leftover text leaves end short of the finish: as int32_t,
    // both "2147483648" and "12 3" give nothing.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

}  // namespace

// Returns a view into the caller's text, which must outlive it; text made up of blanks gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths let the loop index both texts with i. Only A to Z are folded; other bytes must
    // match exactly.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return parseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return parseInteger<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty() || t.front() == '+') return std::nullopt;
    float value = 0;
    const auto [end, ec] = TL_FLOAT_FROM_CHARS(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    // "inf" and "nan" are no numbers a player's file should hold.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Only the two words count, in any letter case; "1", "0" and empty text give nothing.
std::optional<bool> ParseBool(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    return std::nullopt;
}

}  // namespace tldata
