#include "data/storage/SaveContainer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "data/serial/ObjectSerializer.h"
#include "data/storage/Crypto.h"
#include "data/storage/DataSettings.h"

namespace tldata {

namespace {

constexpr std::string_view kMagic = "TLSV";
constexpr uint8_t kVersion = 1;
constexpr uint8_t kKdfPbkdf2Sha256 = 1;
constexpr size_t kSaltSize = 16;

// Keys are derived once per password, salt and cost in this process: the
// derivation is deliberately slow, and a game saves several times a run.
struct KeyCache {
    std::mutex lock;
    std::map<std::string, std::string> keys;  // password \0 salt \0 iterations -> key
    // The salt and cost each file was last read or written with, so the next
    // write of that file reuses its key instead of deriving a new one.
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

std::string keyFor(std::string_view password, std::string_view salt, uint32_t iterations) {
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

void rememberFileKey(const std::filesystem::path& file, std::string_view password, std::string_view salt,
                     uint32_t iterations) {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto& entry = c.files[file.lexically_normal().string()];
    entry.password = password;
    entry.salt = salt;
    entry.iterations = iterations;
}

std::optional<std::string> knownSalt(const std::filesystem::path& file, std::string_view password,
                                     uint32_t iterations) {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    const auto it = c.files.find(file.lexically_normal().string());
    if (it == c.files.end() || it->second.password != password || it->second.iterations != iterations)
        return std::nullopt;
    return it->second.salt;
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Header {
    uint32_t iterations = 0;
    std::string_view salt;
    std::string_view nonce;
    size_t size = 0;  // bytes of header, the authenticated prefix
};

Header parseHeader(std::string_view bytes) {
    // magic 4, version 1, kdf 1, iterations 4, salt size 1
    if (bytes.size() < 11 || bytes.substr(0, 4) != kMagic) throw SaveError("not a save container");
    if (static_cast<uint8_t>(bytes[4]) != kVersion) throw SaveError("unknown save container version");
    if (static_cast<uint8_t>(bytes[5]) != kKdfPbkdf2Sha256) throw SaveError("unknown key derivation");
    Header h;
    for (int i = 0; i < 4; ++i)
        h.iterations |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[6 + i])) << (8 * i);
    if (h.iterations == 0 || h.iterations > SaveContainer::kMaxIterations)
        throw SaveError("bad key derivation cost");
    size_t pos = 10;
    const size_t saltSize = static_cast<uint8_t>(bytes[pos++]);
    if (saltSize != kSaltSize || bytes.size() < pos + saltSize + 1) throw SaveError("bad salt");
    h.salt = bytes.substr(pos, saltSize);
    pos += saltSize;
    const size_t nonceSize = static_cast<uint8_t>(bytes[pos++]);
    if (nonceSize != crypto::kGcmNonceSize || bytes.size() < pos + nonceSize + crypto::kGcmTagSize)
        throw SaveError("bad nonce");
    h.nonce = bytes.substr(pos, nonceSize);
    pos += nonceSize;
    h.size = pos;
    return h;
}

std::string encodePayload(const TagValues& values) {
    ByteSink sink;
    sink.putVarint(values.size());
    for (const auto& [tag, value] : values) {
        sink.putText(tag);
        sink.putText(value);
    }
    return std::move(sink.bytes());
}

TagValues decodePayload(std::string_view bytes) {
    try {
        ByteSource source(bytes);
        const uint64_t count = source.getVarint();
        if (count > source.remaining()) throw SaveError("more values than the data holds");
        TagValues values;
        for (uint64_t i = 0; i < count; ++i) {
            std::string tag = source.getText();
            std::string value = source.getText();
            if (!values.emplace(std::move(tag), std::move(value)).second)
                throw SaveError("a tag is stored twice");
        }
        if (source.remaining() != 0) throw SaveError("data after the last value");
        return values;
    } catch (const SerializeError& e) {
        throw SaveError(std::string("damaged payload: ") + e.what());
    }
}

// Nothing when there is no file; throws SaveError when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) throw SaveError("not a file");
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > SaveContainer::kMaxFileSize) throw SaveError("save file too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SaveError("cannot open the save file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw SaveError("cannot read the save file");
    std::string out = std::move(bytes).str();
    if (out.size() > SaveContainer::kMaxFileSize) throw SaveError("save file too large");
    return out;
}

void fsyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw SaveError("cannot open for syncing");
    const int rc = ::fsync(fd);
    ::close(fd);
    // Some file systems refuse to sync a folder; the rename itself has happened.
    if (rc != 0 && errno != EINVAL && errno != EROFS) throw SaveError("cannot sync");
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Makes `link` name the same bytes as `file` in one step (a hard link renamed
// into place, or a synced copy where links are not supported).
void replaceWithCopyOf(const std::filesystem::path& link, const std::filesystem::path& file,
                       std::string_view bytes) {
    std::filesystem::path temp = link;
    temp += ".tmp";
    ::unlink(temp.c_str());
    if (::link(file.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), link.c_str()) != 0) {
            ::unlink(temp.c_str());
            throw SaveError("cannot keep the old save file");
        }
        return;
    }
    savefile::WriteAtomically(link, temp, bytes);
}

}  // namespace

ContainerPath ContainerPath::Parse(const std::string& containerPath) {
    const size_t q = containerPath.find("?encrypt=");
    if (q == std::string::npos) throw SaveError("a save container path needs ?encrypt=true&password=");
    const std::string_view options = std::string_view(containerPath).substr(q + 1);
    constexpr std::string_view kPassword = "password=";
    const size_t p = options.find(kPassword);
    if (p == std::string_view::npos || (p != 0 && options[p - 1] != '&'))
        throw SaveError("a save container path needs a password");
    // Every option before the password must be a key=value; only encrypt is known.
    const std::string_view before = options.substr(0, p);
    if (before != "encrypt=true&") throw SaveError("the save container is always encrypted (encrypt=true)");
    ContainerPath out;
    out.file = containerPath.substr(0, q);
    out.password = std::string(options.substr(p + kPassword.size()));
    if (out.file.empty()) throw SaveError("a save container path needs a file");
    return out;
}

std::filesystem::path ContainerPath::backup() const {
    auto p = file;
    p += ".bak";
    return p;
}

std::filesystem::path ContainerPath::bad() const {
    auto p = file;
    p += ".bad";
    return p;
}

std::filesystem::path ContainerPath::temp() const {
    auto p = file;
    p += ".tmp";
    return p;
}

bool SaveContainer::Exists(const std::string& containerPath) {
    try {
        std::error_code ec;
        return std::filesystem::exists(ContainerPath::Parse(containerPath).file, ec);
    } catch (const SaveError&) {
        return false;
    }
}

std::string SaveContainer::Encode(const TagValues& values, std::string_view password, uint32_t iterations,
                                  std::string_view salt) {
    if (salt.size() != kSaltSize) throw SaveError("bad salt");
    if (iterations == 0 || iterations > kMaxIterations) throw SaveError("bad key derivation cost");
    std::string out(kMagic);
    out += static_cast<char>(kVersion);
    out += static_cast<char>(kKdfPbkdf2Sha256);
    putU32(out, iterations);
    out += static_cast<char>(kSaltSize);
    out += salt;
    // A fresh nonce for every file: GCM must never see one twice under a key.
    const std::string nonce = crypto::OsRandomBytes(crypto::kGcmNonceSize);
    out += static_cast<char>(nonce.size());
    out += nonce;
    std::string plain = encodePayload(values);
    out += crypto::AesGcmSeal(keyFor(password, salt, iterations), nonce, out, plain);
    crypto::Wipe(plain);
    return out;
}

TagValues SaveContainer::Decode(std::string_view bytes, std::string_view password) {
    const Header h = parseHeader(bytes);
    auto plain = crypto::AesGcmOpen(keyFor(password, h.salt, h.iterations), h.nonce, bytes.substr(0, h.size),
                                    bytes.substr(h.size));
    if (!plain) throw SaveError("the save file is damaged or takes another password");
    TagValues values = decodePayload(*plain);
    crypto::Wipe(*plain);
    return values;
}

TagValues SaveContainer::DecodePayload(std::string_view plain) {
    return decodePayload(plain);
}
std::string SaveContainer::EncodePayload(const TagValues& values) {
    return encodePayload(values);
}

double SaveContainer::kdfSecondsTotal() {
    std::lock_guard<std::mutex> guard(cache().lock);
    return cache().kdfSeconds;
}

int SaveContainer::kdfCount() {
    std::lock_guard<std::mutex> guard(cache().lock);
    return cache().kdfCount;
}

SaveReader::SaveReader(const std::string& containerPath, bool useBackup) {
    const ContainerPath path = ContainerPath::Parse(containerPath);
    const std::filesystem::path file = useBackup ? path.backup() : path.file;
    const auto bytes = readFile(file);
    if (!bytes) throw SaveError("no save file");
    values_ = SaveContainer::Decode(*bytes, path.password);
    const Header h = parseHeader(*bytes);
    rememberFileKey(path.file, path.password, h.salt, h.iterations);
}

std::optional<std::string> SaveReader::Read(const std::string& tag) const {
    const auto it = values_.find(tag);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

SaveWriter::SaveWriter(const std::string& containerPath) : path_(ContainerPath::Parse(containerPath)) {}

void SaveWriter::Commit() {
    const uint32_t iterations = DataSettings::Current().kdfIterations;
    // The file's own salt keeps its already derived key; a new file gets a new salt.
    auto known = knownSalt(path_.file, path_.password, iterations);
    const std::string salt = known ? std::move(*known) : crypto::OsRandomBytes(kSaltSize);
    const std::string bytes = SaveContainer::Encode(values_, path_.password, iterations, salt);

    std::optional<std::string> old;
    try {
        old = readFile(path_.file);
    } catch (const SaveError&) {
        // Unreadable as a file (too large, a folder): keep it aside below.
        old = std::string();
    }
    if (old) {
        bool good = false;
        try {
            const TagValues values = SaveContainer::Decode(*old, path_.password);
            good = !goodFileTest_ || goodFileTest_(values);
        } catch (const std::exception&) {
            good = false;
        }
        // The last file that opened is the player's progress if this one ever
        // breaks; one that no longer opens is kept for a look rather than lost.
        replaceWithCopyOf(good ? path_.backup() : path_.bad(), path_.file, *old);
    }
    savefile::WriteAtomically(path_.file, path_.temp(), bytes);
    rememberFileKey(path_.file, path_.password, salt, iterations);
}

namespace savefile {

void WriteAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                     std::string_view bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw SaveError("cannot create the temporary save file");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            throw SaveError("cannot write the temporary save file");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw SaveError("cannot sync the temporary save file");
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw SaveError("cannot put the save file in place");
    }
    fsyncPath(folderOf(target), O_RDONLY | O_DIRECTORY);
}

void ClearKeyCache() {
    KeyCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (auto& [id, key] : c.keys) crypto::Wipe(key);
    c.keys.clear();
    c.files.clear();
}

}  // namespace savefile

}  // namespace tldata
