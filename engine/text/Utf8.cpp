/*
 * Converts between UTF-8 bytes and code points. Decoding reads the lead byte for the length,
 * gathers continuation bytes and validates the result, and each failure yields one replacement
 * character before reading goes on. Encoding appends to the string it is given.
 */
#include "engine/text/Utf8.h"

namespace engine {

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int len = 0;
        char32_t cp = 0, min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // min is the smallest value that needs this length; anything below it is an overlong
            // form.
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int got = 1;
        // Stops at the end of the text or at the first byte that is not a continuation. E3 81 82
        // builds 3, then 193, then 0x3042.
        while (got < len && i + got < n && (p[i + got] & 0xC0) == 0x80) {
            cp = (cp << 6) | (p[i + got] & 0x3F);
            ++got;
        }
        if (got < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // For E3 81 41, got is 2: one U+FFFD is written and 41 is then read as "A".
            i += got;  // resynchronise at the first byte that did not continue the sequence
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

// The value is not checked, so callers must pass a valid code point. 0x3042 takes the three-byte
// branch and becomes E3 81 82.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine
