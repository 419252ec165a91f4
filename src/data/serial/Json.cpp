#include "data/serial/Json.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tldata {

namespace {

// Builds the value as nlohmann's own reader would (a repeated key keeps its
// first place and its last value), but finds keys through a hash index, so an
// object of n keys costs n steps instead of n squared.
class Builder {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return put(Json()); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return put(Json(v)); }
    bool string(string_t& v) { return put(Json(std::move(v))); }
    bool binary(binary_t&) { return false; }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& k) {
        Frame& f = m_stack.back();
        auto& members = static_cast<Json::object_t::Container&>(f.value->get_ref<Json::object_t&>());
        const auto [it, fresh] = f.index.try_emplace(k, members.size());
        if (fresh) {
            if (members.size() >= kMaxJsonMembers) return false;
            members.emplace_back(std::move(k), Json());
            f.pending = &members.back().second;
        } else {
            f.pending = &members[it->second].second;
            *f.pending = Json();
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json result;

  private:
    struct Frame {
        Json* value;
        Json* pending = nullptr;  // the member a key named, waiting for its value
        std::unordered_map<std::string, size_t> index;
    };

    // Where the next value goes; nullptr at the top before the first value.
    Json* slot() {
        if (m_stack.empty()) return &result;
        Frame& f = m_stack.back();
        if (f.value->is_array()) {
            f.value->get_ref<Json::array_t&>().emplace_back();
            return &f.value->get_ref<Json::array_t&>().back();
        }
        Json* target = f.pending;
        f.pending = nullptr;
        return target;
    }
    bool put(Json v) {
        Json* target = slot();
        if (target == nullptr) return false;
        *target = std::move(v);
        return true;
    }
    bool open(Json v) {
        if (m_stack.size() >= static_cast<size_t>(kMaxJsonDepth)) return false;
        Json* target = slot();
        if (target == nullptr) return false;
        *target = std::move(v);
        m_stack.push_back(Frame{target, nullptr, {}});
        return true;
    }
    bool close() {
        if (m_stack.empty()) return false;
        m_stack.pop_back();
        return true;
    }

    std::vector<Frame> m_stack;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
    Builder builder;
    try {
        if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                             true))
            return std::nullopt;
    } catch (const std::exception&) {
        // Text that is not JSON (or passes the reader's limits) is an answer; callers say what it means.
        return std::nullopt;
    }
    return std::move(builder.result);
}

void AppendNewMember(Json& object, std::string key, Json value) {
    auto& members = object.get_ref<Json::object_t&>();
    static_cast<Json::object_t::Container&>(members).emplace_back(std::move(key), std::move(value));
}

std::string DumpJson(const Json& value) {
    // Invalid UTF-8 in a text would make dump() throw; replace it instead so a
    // save never fails over one bad character.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tldata
