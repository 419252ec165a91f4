#pragma once
// Our save container: tagged text values in one password-protected file.
//
// A container is named by a path with its options after "?":
//   "<file>?encrypt=true&password=<password>"
// The password is everything after "password=" (it may itself hold "&"), so
// it must be the last option.
//
// File layout (little-endian), all of it before the cipher text authenticated
// together with it:
//   "TLSV"  u8 version (1)  u8 kdf (1 = PBKDF2-HMAC-SHA256)  u32 iterations
//   u8 salt size (16) + salt   u8 nonce size (12) + nonce
//   AES-256-GCM cipher text of the payload, then the 16-byte tag
// Payload: varint count, then per value a varint-length tag and a
// varint-length text. An unknown version, any changed byte, another password
// or a truncated file fails to open.
//
// Writes are crash-safe: the new file is written and synced beside the old one
// and renamed over it, and the folder is synced, so a kill at any moment
// leaves the old or the new file. Before that the old file, when it still
// opens, becomes "<file>.bak" (the fallback a reader can ask for); when it no
// longer opens it is kept as "<file>.bad" instead of being lost.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tldata {

class SaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file and password a container path names. Throws SaveError for a path
// without "encrypt=true" and "password=".
struct ContainerPath {
    std::filesystem::path file;
    std::string password;

    static ContainerPath Parse(const std::string& containerPath);
    std::filesystem::path backup() const;  // <file>.bak
    std::filesystem::path bad() const;     // <file>.bad
    std::filesystem::path temp() const;    // <file>.tmp, in the same folder
};

using TagValues = std::map<std::string, std::string>;

class SaveContainer {
  public:
    // Whether a file exists at the path's file (readable or not).
    static bool Exists(const std::string& containerPath);

    // The encoded container; `iterations` and `salt` fix the key (see KeyFor).
    static std::string Encode(const TagValues& values, std::string_view password, uint32_t iterations,
                              std::string_view salt);
    // Throws SaveError when the bytes are not a container this password opens.
    static TagValues Decode(std::string_view bytes, std::string_view password);

    // The payload alone (what the cipher text holds), for readers that must
    // be checked without a key; throws SaveError.
    static TagValues DecodePayload(std::string_view plain);
    static std::string EncodePayload(const TagValues& values);

    // Largest file a reader accepts; ours are a few hundred bytes.
    static constexpr size_t kMaxFileSize = 4u << 20;
    // Iteration counts a reader accepts; past the top a hostile file could
    // stall the start-up for minutes.
    static constexpr uint32_t kMaxIterations = 20'000'000;

    // Time the key derivations of this process took, for the start-up report.
    static double kdfSecondsTotal();
    static int kdfCount();
};

// Reads one container file. `useBackup` opens "<file>.bak" instead of the file.
class SaveReader {
  public:
    // Throws SaveError when the file is missing, damaged or takes another password.
    explicit SaveReader(const std::string& containerPath, bool useBackup = false);
    // The text under `tag`, or nothing.
    std::optional<std::string> Read(const std::string& tag) const;
    const TagValues& values() const { return values_; }
    void Close() { values_.clear(); }

  private:
    TagValues values_;
};

// Gathers tagged values and commits them to the file in one crash-safe step.
class SaveWriter {
  public:
    // Throws SaveError for a malformed container path.
    explicit SaveWriter(const std::string& containerPath);
    void Write(const std::string& tag, const std::string& value) { values_[tag] = value; }
    // Optional: decides whether the current file's values are still worth
    // keeping as the backup (the record layer checks its own content). Without
    // one, a file that opens is good.
    void SetGoodFileTest(std::function<bool(const TagValues&)> test) { goodFileTest_ = std::move(test); }
    // Throws SaveError when the file cannot be written; the old file then stays.
    void Commit();
    void Close() { values_.clear(); }

  private:
    ContainerPath path_;
    TagValues values_;
    std::function<bool(const TagValues&)> goodFileTest_;
};

namespace savefile {
// Writes `bytes` to `temp`, syncs it, renames it over `target` and syncs the
// folder. Throws SaveError; `target` is untouched unless the rename happened.
void WriteAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                     std::string_view bytes);
// Forgets the derived keys (tests that change passwords or iteration counts).
void ClearKeyCache();
}  // namespace savefile

}  // namespace tldata
