#pragma once
// Typed reads out of loosely typed maps. Every failure of the text gives the
// caller's default, so a hand-edited or older file never stops the game;
// only a value of the wrong JSON kind is an error (the progress record relies
// on that to refuse a file someone has tampered with).

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "data/serial/Json.h"

namespace tldata {

// A workbook or TSV row: column name -> cell text.
using TextMap = std::unordered_map<std::string, std::string>;

// Raised by the value-map getter when an entry is present but is not a text.
class InvalidCastError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Enumerations readable by name: specialise with
//   static constexpr std::array<std::pair<std::string_view, E>, N> members = {...};
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::members;
};

// Parsers shared by every getter; nothing on failure.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string_view TrimBlanks(std::string_view text);

template <class E>
requires NamedEnum<E> std::optional<E> ParseEnum(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    for (const auto& [name, value] : EnumNames<E>::members)
        if (EqualsIgnoreCase(name, t)) return value;
    // A number names the value with that number, defined or not.
    if (auto n = ParseInt64(t)) {
        using U = std::underlying_type_t<E>;
        if (*n >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
            *n <= static_cast<int64_t>(std::numeric_limits<U>::max()))
            return static_cast<E>(static_cast<U>(*n));
    }
    return std::nullopt;
}

// The kinds a getter understands, tried in this order; any other T gives the default.
template <class T>
std::optional<T> ParseAs(std::string_view text) {
    if constexpr (NamedEnum<T>) {
        return ParseEnum<T>(text);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return ParseInt32(text);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return ParseInt64(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else {
        return std::nullopt;
    }
}

}  // namespace tldata

class Converter {
  public:
    // From a map of JSON values (what the JSON reader gives): a missing key or
    // null gives `def`; a present value that is not a text throws InvalidCastError.
    template <class T>
    static T Get(const tldata::Json& _data, const std::string& _key, T def) {
        if (!_data.is_object()) return def;
        const auto it = _data.find(_key);
        return GetEntry<T>(it == _data.end() ? nullptr : &*it, _key, std::move(def));
    }

    // The same rules for an entry already looked up (nullptr: no entry).
    template <class T>
    static T GetEntry(const tldata::Json* entry, const std::string& _key, T def) {
        if (entry == nullptr || entry->is_null()) return def;
        if (!entry->is_string()) throw tldata::InvalidCastError("value under \"" + _key + "\" is not a text");
        return tldata::ParseAs<T>(entry->template get_ref<const std::string&>()).value_or(std::move(def));
    }

    // From a text row: an empty cell reads as the empty text for strings and
    // as `def` for everything else.
    template <class T>
    static T Get(const tldata::TextMap& _data, const std::string& _key, T def) {
        const auto it = _data.find(_key);
        if (it == _data.end()) return def;
        if (it->second.empty()) {
            if constexpr (std::is_same_v<T, std::string>)
                return std::string();
            else
                return def;
        }
        return tldata::ParseAs<T>(it->second).value_or(std::move(def));
    }
};
