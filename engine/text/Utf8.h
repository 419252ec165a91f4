#pragma once
// UTF-8 to code points. Malformed bytes (overlong forms, surrogates, stray
// continuation bytes, truncated sequences) each become U+FFFD, so a bad string
// table entry shows a visible box instead of swallowing its neighbours.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

void decodeUtf8(std::string_view text, std::vector<char32_t>& out);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace engine
