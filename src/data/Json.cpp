#include "data/Json.h"

namespace tldata {

std::optional<Json> ParseJson(std::string_view text) {
    bool tooDeep = false;
    Json::parser_callback_t guard = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    Json value = Json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
    if (tooDeep || value.is_discarded()) return std::nullopt;
    return value;
}

std::string DumpJson(const Json& value) {
    // Invalid UTF-8 in a text would make dump() throw; replace it instead so a
    // save never fails over one bad character.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tldata
