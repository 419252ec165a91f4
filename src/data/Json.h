#pragma once
// JSON in and out of the data layer. Everything the game stores keeps its key
// order, so the value type is nlohmann's ordered_json throughout.

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace tldata {

using Json = nlohmann::ordered_json;

// Deepest nesting a stored text may have. Our own files are two levels deep;
// anything past this is hostile and is refused before it can cost stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; nothing when it is not JSON or nests deeper than kMaxJsonDepth.
// Never throws.
std::optional<Json> ParseJson(std::string_view text);

// The compact writer form (no whitespace), as our files store it.
std::string DumpJson(const Json& value);

}  // namespace tldata
