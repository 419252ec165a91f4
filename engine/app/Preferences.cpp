#include "engine/app/Preferences.h"

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, float, std::string>;

// Settings are a handful of short values; anything this big is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// The mutex guards the other fields, and path and values mean something only while loaded is true.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    fs::path path;
    std::map<std::string, Value> values;
};

Store& store() {
    static Store s;
    return s;
}

// Nothing when the file is there but damaged (no file at all is an empty store).
std::optional<std::map<std::string, Value>> readFile(const fs::path& path) {
    std::map<std::string, Value> out;
    std::error_code ec;
    if (!fs::exists(path, ec)) return out;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    for (const auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) out.emplace(key, static_cast<int>(n));
        } else if (v.is_number_float()) {
            out.emplace(key, static_cast<float>(v.get<double>()));
        } else if (v.is_string()) {
            out.emplace(key, v.get<std::string>());
        }
        // Anything else (a hand edit, a future type) is skipped rather than
        // costing the player every other setting.
    }
    return out;
}

// Caller holds the mutex.
void ensureLoaded(Store& s) {
    if (s.loaded) return;
    s.path = Application::configPath() / "preferences.json";
    RemoveInterruptedWrites(s.path);
    auto values = readFile(s.path);
    if (!values) SetDamagedFileAside(s.path, "preferences");
    s.values = values ? std::move(*values) : std::map<std::string, Value>{};
    s.loaded = true;
}

// The stored type must match exactly, with no conversion between numbers. A hand-written 1 loads
// as an int, so GetFloat on that key returns the caller's default, while 1.0 loads as a float.
template <class T>
std::optional<T> getAs(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

// Loading comes first; otherwise the first read would later replace the map and lose this value.
// The new value also replaces the key's old type.
void put(const std::string& key, Value v) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    s.values.insert_or_assign(key, std::move(v));
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    return getAs<int>(key).value_or(defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) { put(key, value); }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return getAs<float>(key).value_or(defaultValue);
}
void Preferences::SetFloat(const std::string& key, float value) { put(key, value); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return getAs<std::string>(key).value_or(defaultValue);
}
void Preferences::SetString(const std::string& key, const std::string& value) { put(key, value); }

// True for a value of whatever type, so a typed getter may still return its default for a key that
// exists.
bool Preferences::HasKey(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    return s.values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    s.values.erase(key);
}

// Loading before clearing matters: it marks the store as read, so the next access does not bring
// the old values back from the file.
void Preferences::DeleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    s.values.clear();
}

bool Preferences::Save() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // A Save that is the first call of the run must read the file first, or it would write an
    // empty object over the existing settings.
    ensureLoaded(s);
    nlohmann::json doc = nlohmann::json::object();
    // The variant's type decides the JSON form, and a float of 1 is written as 1.0, so it comes
    // back as a float.
    for (const auto& [key, v] : s.values) {
        if (const int* i = std::get_if<int>(&v)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&v)) {
            // JSON has no NaN or infinity; such a value would come back as
            // null and be dropped, so leave it out now and keep the file clean.
            if (std::isfinite(*f)) doc[key] = static_cast<double>(*f);
        } else {
            doc[key] = std::get<std::string>(v);
        }
    }
    // Invalid UTF-8 in a string must not throw out of Save; replace it.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Uses the path fixed at load time; a config folder changed since then counts only after
    // Reload.
    return WriteFileAtomically(s.path, text);
}

// Changes not yet saved are lost here.
void Preferences::Reload() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.values.clear();
}

fs::path Preferences::filePath() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    return s.path;
}

}  // namespace engine
