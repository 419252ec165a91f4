#pragma once
// Our object serializer, to JSON text and to bytes. A type opts in with
//
//   static constexpr std::string_view kTypeName = "Name";
//   template <class V> void reflect(V& v) { v.field("a", a); v.field("b", b); }
//
// Fields may be bool, int32_t, int64_t, float, double, std::string,
// std::vector of those, or another reflectable type. Reading is driven by the
// type the caller asks for: a file can only fill in the fields of that type,
// never choose what gets built, and every length and count it states is
// checked against what is actually there.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/serial/Json.h"

namespace tldata {

class SerializeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

struct ReflectProbe {
    template <class M>
    void field(std::string_view, M&) {}
};

// Both parts are required: a type with reflect but no kTypeName does not count and ends at the
// static_assert of the converters.
template <class T>
concept Reflectable = requires(T& t, ReflectProbe& p) {
    t.reflect(p);
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// ---- JSON -----------------------------------------------------------------

template <class T>
Json ToJsonValue(const T& value);
// Both converters are declared ahead of the visitors below, which call them for each member while
// the definitions further down use the visitors in turn.
template <class T>
void FromJsonValue(const Json& json, T& out);  // throws SerializeError

namespace detail {

// Members land in the object in the order reflect names them, since Json keeps insertion order.
struct JsonFieldWriter {
    Json* object;
    template <class M>
    void field(std::string_view name, const M& member) {
        (*object)[std::string(name)] = ToJsonValue(member);
    }
};

// Looks up just the names the type asks for, so unknown members in the JSON are ignored.
struct JsonFieldReader {
    const Json* object;
    template <class M>
    void field(std::string_view name, M& member) {
        const auto it = object->find(std::string(name));
        if (it != object->end()) FromJsonValue(*it, member);  // a missing field keeps its default
    }
};

// Takes whole numbers only; 1.0 is stored as a float and refused. Signed and unsigned values are
// checked apart, because a number above the int64_t maximum would not survive being read as
// signed.
template <class I>
void readJsonInteger(const Json& json, I& out) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            const auto v = json.get<uint64_t>();
            // Compared as uint64_t, so nothing wraps: for int32_t, 2147483648 exceeds 2147483647
            // and is refused.
            if (v > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                throw SerializeError("integer out of range");
            out = static_cast<I>(v);
        } else {
            const auto v = json.get<int64_t>();
            if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
                throw SerializeError("integer out of range");
            out = static_cast<I>(v);
        }
        return;
    }
    throw SerializeError("expected an integer");
}

}  // namespace detail

template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        // Taking items by const reference also works for std::vector<bool>, whose const elements
        // come out as plain bool.
        for (const auto& item : value) array.push_back(ToJsonValue(item));
        return array;
    } else if constexpr (Reflectable<T>) {
        Json object = Json::object();
        detail::JsonFieldWriter writer{&object};
        // reflect is not const because the readers use it to fill members. The writer takes each
        // member by const reference, so it changes nothing through this cast.
        const_cast<T&>(value).reflect(writer);
        return object;
    } else {
        // The condition depends on T, so it fails only when this branch is really instantiated,
        // not for every use of the template.
        static_assert(sizeof(T) == 0, "type is not serializable");
    }
}

// Throws on the first value that does not fit. Object members already read by then stay changed in
// `out`, so a caller that catches the error should drop the whole object, as ObjectFromJson does.
template <class T>
void FromJsonValue(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw SerializeError("expected a boolean");
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
        detail::readJsonInteger(json, out);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!json.is_number()) throw SerializeError("expected a number");
        const double v = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // A double such as 1e300 has no float counterpart, so it is refused before the cast
            // below.
            if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())
                throw SerializeError("number out of range");
        }
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throw SerializeError("expected a text");
        out = json.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) throw SerializeError("expected a list");
        // Built aside and moved in at the end, so a bad element leaves the old list in `out`
        // untouched.
        T items;
        items.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            FromJsonValue(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Reflectable<T>) {
        if (!json.is_object()) throw SerializeError("expected an object");
        detail::JsonFieldReader reader{&json};
        // Recurses through JsonFieldReader::field, which calls back here for each member it finds.
        out.reflect(reader);
    } else {
        static_assert(sizeof(T) == 0, "type is not serializable");
    }
}

// The JSON text of `value` (compact).
template <class T>
std::string ObjectToJson(const T& value) {
    // DumpJson replaces invalid UTF-8, so such a text does not come back byte for byte; the byte
    // form below keeps it as it is.
    return DumpJson(ToJsonValue(value));
}

// A new T filled from `text`; nothing when the text is not JSON or does not fit T.
template <class T>
std::optional<T> ObjectFromJson(std::string_view text) {
    auto json = ParseJson(text);
    if (!json) return std::nullopt;
    try {
        // Value-initialized first, because fields missing from the JSON keep whatever stands here.
        T value{};
        FromJsonValue(*json, value);
        return value;
    } catch (const SerializeError&) {
        // Not fitting T is the answer asked for; callers say what it means.
        return std::nullopt;
    }
}

// ---- bytes ----------------------------------------------------------------
// Each value starts with a kind byte that the reader checks against the kind
// it expects; lengths and counts are LEB128 varints.

enum class ValueKind : uint8_t { Bool = 1, Int32, Int64, Float, Double, Text, List, Object };

class ByteSink {
  public:
    void putU8(uint8_t b) { m_bytes.push_back(static_cast<char>(b)); }
    void putVarint(uint64_t v);
    void putFixed(const void* data, size_t size);
    void putText(std::string_view text);
    std::string& bytes() { return m_bytes; }

  private:
    std::string m_bytes;
};

class ByteSource {
  public:
    explicit ByteSource(std::string_view bytes) : m_bytes(bytes) {}
    uint8_t getU8();
    uint64_t getVarint();  // at most 10 bytes, else SerializeError
    void getFixed(void* out, size_t size);
    std::string getText();  // length checked against what is left
    size_t remaining() const { return m_bytes.size() - m_pos; }

  private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

template <class T>
void WriteBytesValue(ByteSink& sink, const T& value);
template <class T>
void ReadBytesValue(ByteSource& source, T& out);

namespace detail {

// Dry run of reflect that counts the direct fields. It does not descend into members, so a nested
// object counts as one.
struct ByteFieldCounter {
    uint64_t count = 0;
    template <class M>
    void field(std::string_view, const M&) {
        ++count;
    }
};

// Each field is its name as a length-prefixed text, followed by its value with the kind byte.
struct ByteFieldWriter {
    ByteSink* sink;
    template <class M>
    void field(std::string_view name, const M& member) {
        sink->putText(name);
        WriteBytesValue(*sink, member);
    }
};

// Fields must come in exactly the order reflect names them. Renaming or reordering them in a type
// makes bytes written earlier unreadable.
struct ByteFieldReader {
    ByteSource* source;
    template <class M>
    void field(std::string_view name, M& member) {
        if (source->getText() != name) throw SerializeError("field does not match the type");
        ReadBytesValue(*source, member);
    }
};

// The stored number is the enumerator's value, so changing the numbering of ValueKind changes the
// format.
inline void expectKind(ByteSource& source, ValueKind kind) {
    if (source.getU8() != static_cast<uint8_t>(kind)) throw SerializeError("value of another kind");
}

}  // namespace detail

// Kind byte first, then the payload: true is 01 01, and the text "ab" is 06 02 61 62.
template <class T>
void WriteBytesValue(ByteSink& sink, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Bool));
        sink.putU8(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Int32));
        // Copied as it lies in memory, so the byte order is the machine's own; ReadBytesValue
        // copies it back the same way.
        sink.putFixed(&value, sizeof value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Int64));
        sink.putFixed(&value, sizeof value);
    } else if constexpr (std::is_same_v<T, float>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Float));
        sink.putFixed(&value, sizeof value);
    } else if constexpr (std::is_same_v<T, double>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Double));
        sink.putFixed(&value, sizeof value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Text));
        sink.putText(value);
    } else if constexpr (IsVector<T>::value) {
        sink.putU8(static_cast<uint8_t>(ValueKind::List));
        // The count precedes the items, and each item carries its own kind byte even though all
        // are of one type.
        sink.putVarint(value.size());
        for (const auto& item : value) WriteBytesValue(sink, item);
    } else if constexpr (Reflectable<T>) {
        sink.putU8(static_cast<uint8_t>(ValueKind::Object));
        detail::ByteFieldCounter counter;
        // The count has to stand before the fields, so reflect runs twice: once to count and once
        // to write. It must name the same fields both times.
        const_cast<T&>(value).reflect(counter);
        sink.putVarint(counter.count);
        detail::ByteFieldWriter writer{&sink};
        const_cast<T&>(value).reflect(writer);
    } else {
        static_assert(sizeof(T) == 0, "type is not serializable");
    }
}

// Mirrors WriteBytesValue branch by branch; a change to one needs the same change in the other.
template <class T>
void ReadBytesValue(ByteSource& source, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        detail::expectKind(source, ValueKind::Bool);
        const uint8_t b = source.getU8();
        // Only 0 and 1 are ever written, so any other byte means damaged or foreign data.
        if (b > 1) throw SerializeError("bad boolean");
        out = b == 1;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        detail::expectKind(source, ValueKind::Int32);
        source.getFixed(&out, sizeof out);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        detail::expectKind(source, ValueKind::Int64);
        source.getFixed(&out, sizeof out);
    } else if constexpr (std::is_same_v<T, float>) {
        detail::expectKind(source, ValueKind::Float);
        source.getFixed(&out, sizeof out);
    } else if constexpr (std::is_same_v<T, double>) {
        detail::expectKind(source, ValueKind::Double);
        source.getFixed(&out, sizeof out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        detail::expectKind(source, ValueKind::Text);
        out = source.getText();
    } else if constexpr (IsVector<T>::value) {
        detail::expectKind(source, ValueKind::List);
        const uint64_t count = source.getVarint();
        // Every item takes at least its kind byte, so a count beyond the bytes
        // left is a lie; refuse it before reserving anything.
        if (count > source.remaining()) throw SerializeError("list longer than the data");
        // Filled aside as in FromJsonValue, so a failure midway does not touch the list in `out`.
        T items;
        items.reserve(static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
            typename T::value_type item{};
            ReadBytesValue(source, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Reflectable<T>) {
        detail::expectKind(source, ValueKind::Object);
        detail::ByteFieldCounter counter;
        out.reflect(counter);
        // A type that has gained or lost a field fails here, before any field is read.
        if (source.getVarint() != counter.count) throw SerializeError("field count does not match the type");
        detail::ByteFieldReader reader{&source};
        out.reflect(reader);
    } else {
        static_assert(sizeof(T) == 0, "type is not serializable");
    }
}

inline constexpr std::string_view kObjectMagic = "TLOB";
// Raise this when the layout changes: the reader accepts exactly this number.
inline constexpr uint8_t kObjectFormatVersion = 1;

// magic, format version, the type's name, then the value.
template <class T>
requires Reflectable<T> std::string ObjectToBytes(const T& value) {
    ByteSink sink;
    sink.putFixed(kObjectMagic.data(), kObjectMagic.size());
    sink.putU8(kObjectFormatVersion);
    sink.putText(T::kTypeName);
    WriteBytesValue(sink, value);
    // bytes() returns a reference, so without the move the whole string would be copied.
    return std::move(sink.bytes());
}

// Reads one T from the start of `bytes` (bytes after it are not looked at).
// Throws SerializeError when the bytes are not a T.
template <class T>
requires Reflectable<T> T ObjectFromBytes(std::string_view bytes) {
    ByteSource source(bytes);
    // Must be as long as kObjectMagic, or the comparison below can never match.
    char magic[4];
    source.getFixed(magic, sizeof magic);
    if (std::string_view(magic, 4) != kObjectMagic) throw SerializeError("not an object file");
    if (source.getU8() != kObjectFormatVersion) throw SerializeError("unknown object file version");
    // The name is part of the format, so changing a type's kTypeName shuts out bytes written under
    // the old one.
    if (source.getText() != T::kTypeName) throw SerializeError("object of another type");
    T value{};
    ReadBytesValue(source, value);
    return value;
}

}  // namespace tldata
