#include "data/storage/KeyCache.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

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
    // Derivations running on workers: the key and the seconds it took. A worker never touches
    // the cache, so results move in here on the caller's thread. `finished` is set once the
    // result is in: asking the future itself waits on a condition, which the browser build's
    // main thread must not do, even for no time.
    struct Ahead {
        std::shared_future<std::pair<std::string, double>> result;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::map<std::string, Ahead> ahead;
    double kdfSeconds = 0;
    int kdfCount = 0;

    ~KeyCache() {
        for (auto& [id, key] : keys) crypto::Wipe(key);
    }
};

// Touches no shared state, so it can run on a worker. The steady clock keeps the timing right when
// the system time is changed.
std::pair<std::string, double> Derive(std::string_view password, std::string_view salt, uint32_t iterations) {
    const auto start = std::chrono::steady_clock::now();
    std::string key = crypto::Pbkdf2Sha256(password, salt, iterations, crypto::kGcmKeySize);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {std::move(key), seconds};
}

// With the lock held.
void Store(KeyCache& c, const std::string& id, const std::string& key, double seconds) {
    c.kdfSeconds += seconds;
    ++c.kdfCount;
    // A handful of files and passwords at most; never let a stream of hostile
    // files grow this without bound.
    if (c.keys.size() >= 32) {
        // The whole table goes at once: with 32 keys held, the next store wipes them and leaves
        // one. A dropped key is simply derived again.
        for (auto& [old, k] : c.keys) crypto::Wipe(k);
        c.keys.clear();
    }
    // If two threads derived the same key, the first entry stays; both hold equal bytes, though
    // both runs are counted.
    c.keys.emplace(id, key);
}

KeyCache& cache() {
    static KeyCache instance;
    return instance;
}

std::string cacheId(std::string_view password, std::string_view salt, uint32_t iterations) {
    std::string id(password);
    // The separators keep the parts apart: without them a salt ending in "1" with cost 0 would
    // read like a shorter salt with cost 10.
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
    std::shared_future<std::pair<std::string, double>> running;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (const auto it = c.keys.find(id); it != c.keys.end()) return it->second;
        if (const auto it = c.ahead.find(id); it != c.ahead.end()) running = it->second.result;
    }
    if (running.valid()) {
        // A worker's failure is this call's failure, as if it had derived the key itself.
        std::pair<std::string, double> result;
        try {
            result = running.get();
        } catch (...) {
            std::lock_guard<std::mutex> guard(c.lock);
            c.ahead.erase(id);
            throw;
        }
        std::lock_guard<std::mutex> guard(c.lock);
        if (c.ahead.erase(id) != 0) Store(c, id, result.first, result.second);
        std::string key = result.first;
        crypto::Wipe(result.first);
        return key;
    }
    auto [key, seconds] = Derive(password, salt, iterations);
    std::lock_guard<std::mutex> guard(c.lock);
    Store(c, id, key, seconds);
    return key;
}

void DeriveAhead(std::string_view password, std::string_view salt, uint32_t iterations) {
    KeyCache& c = cache();
    const std::string id = cacheId(password, salt, iterations);
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.keys.count(id) || c.ahead.count(id)) return;
    std::promise<std::pair<std::string, double>> promise;
    KeyCache::Ahead ahead{promise.get_future().share(), std::make_shared<std::atomic<bool>>(false)};
    std::thread([promise = std::move(promise), finished = ahead.finished, pw = std::string(password),
                 s = std::string(salt), iterations]() mutable {
        try {
            auto result = Derive(pw, s, iterations);
            crypto::Wipe(pw);
            crypto::ReleaseThreadState();
            promise.set_value(std::move(result));
        } catch (...) {
            crypto::Wipe(pw);
            crypto::ReleaseThreadState();
            promise.set_exception(std::current_exception());
        }
        *finished = true;
    }).detach();
    c.ahead.emplace(id, std::move(ahead));
}

void FinishDerivations() {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (const auto& [id, a] : c.ahead) a.result.wait();
}

bool Deriving() {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (const auto& [id, a] : c.ahead)
        if (!*a.finished) return true;
    return false;
}

void RememberFileKey(const std::filesystem::path& file, std::string_view password, std::string_view salt,
                     uint32_t iterations) {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    // Normalising works on the text alone: "a/./b" and "a/b" share an entry, while a symbolic link
    // and its target do not.
    auto& entry = c.files[file.lexically_normal().string()];
    entry.password = password;
    entry.salt = salt;
    entry.iterations = iterations;
}

// Gives the salt only when password and cost both match, because a key under any other pair has to
// be derived anyway.
std::optional<std::string> KnownSalt(const std::filesystem::path& file, std::string_view password,
                                     uint32_t iterations) {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    const auto it = c.files.find(file.lexically_normal().string());
    if (it == c.files.end() || it->second.password != password || it->second.iterations != iterations)
        return std::nullopt;
    return it->second.salt;
}

// Work started by DeriveAhead enters the totals only once KeyFor collects it.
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
    // Dropping the last copy of an async future waits for its thread, so this can take as long as
    // a running derivation. The time and count totals are kept.
    c.ahead.clear();
}

}  // namespace savefile

}  // namespace tldata
