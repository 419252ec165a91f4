#include "data/storage/KeyCache.h"

#include <chrono>
#include <map>
#include <mutex>

#include "data/storage/Crypto.h"

namespace tldata {

namespace {

struct KeyCache {
    std::mutex lock;
    std::map<std::string, std::string> keys;  // password \0 salt \0 iterations -> key
    struct FileKey {
        std::string password;
        std::string salt;
        uint32_t iterations = 0;
    };
    std::map<std::string, FileKey> files;
    double kdfSeconds = 0;
    int kdfCount = 0;

    ~KeyCache() {
        for (auto& [id, key] : keys) crypto::Wipe(key);
    }
};

KeyCache& cache() {
    static KeyCache instance;
    return instance;
}

std::string cacheId(std::string_view password, std::string_view salt, uint32_t iterations) {
    std::string id(password);
    id += '\0';
    id += salt;
    id += '\0';
    id += std::to_string(iterations);
    return id;
}

}  // namespace

namespace keycache {

std::string KeyFor(std::string_view password, std::string_view salt, uint32_t iterations) {
    KeyCache& c = cache();
    const std::string id = cacheId(password, salt, iterations);
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (const auto it = c.keys.find(id); it != c.keys.end()) return it->second;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string key = crypto::Pbkdf2Sha256(password, salt, iterations, crypto::kGcmKeySize);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::lock_guard<std::mutex> guard(c.lock);
    c.kdfSeconds += seconds;
    ++c.kdfCount;
    // A handful of files and passwords at most; never let a stream of hostile
    // files grow this without bound.
    if (c.keys.size() >= 32) {
        for (auto& [old, k] : c.keys) crypto::Wipe(k);
        c.keys.clear();
    }
    c.keys.emplace(id, key);
    return key;
}

void RememberFileKey(const std::filesystem::path& file, std::string_view password, std::string_view salt,
                     uint32_t iterations) {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto& entry = c.files[file.lexically_normal().string()];
    entry.password = password;
    entry.salt = salt;
    entry.iterations = iterations;
}

std::optional<std::string> KnownSalt(const std::filesystem::path& file, std::string_view password,
                                     uint32_t iterations) {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    const auto it = c.files.find(file.lexically_normal().string());
    if (it == c.files.end() || it->second.password != password || it->second.iterations != iterations)
        return std::nullopt;
    return it->second.salt;
}

double KdfSecondsTotal() {
    std::lock_guard<std::mutex> guard(cache().lock);
    return cache().kdfSeconds;
}

int KdfCount() {
    std::lock_guard<std::mutex> guard(cache().lock);
    return cache().kdfCount;
}

}  // namespace keycache

namespace savefile {

void ClearKeyCache() {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (auto& [id, key] : c.keys) crypto::Wipe(key);
    c.keys.clear();
    c.files.clear();
}

}  // namespace savefile

}  // namespace tldata
