#pragma once
// Base64 (RFC 4648, standard alphabet, "=" padding) and UTF-8 checks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tldata {

std::string Base64Encode(std::string_view bytes);
// Strict: only the standard alphabet, length a multiple of 4, padding only at
// the end, zero unused bits. Nothing for anything else.
std::optional<std::string> Base64Decode(std::string_view text);

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and
// code points past U+10FFFF included), or nothing when `text` is valid.
std::optional<size_t> FindInvalidUtf8(std::string_view text);
// `text` with every invalid sequence replaced by U+FFFD, as a text decoder would.
std::string SanitizeUtf8(std::string_view text);
// One code point (at most U+10FFFF, no surrogate) written out as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace tldata
