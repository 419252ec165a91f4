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

// Most members one object may have. Objects keep their key order, which makes
// each new key cost a scan of the ones before it; a hostile text with a huge
// object would make that quadratic. Our records have a few dozen keys.
inline constexpr size_t kMaxJsonMembers = 4096;

// Parses `text`; nothing when it is not JSON, nests deeper than kMaxJsonDepth
// or has an object of more than kMaxJsonMembers. Never throws.
std::optional<Json> ParseJson(std::string_view text);

// Appends a member known not to be in `object` yet, without the scan for it.
void AppendNewMember(Json& object, std::string key, Json value);

// The compact writer form (no whitespace), as our files store it.
std::string DumpJson(const Json& value);

}  // namespace tldata
