#include "data/storage/SaveFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "data/env/DataEnv.h"
#include "data/storage/AtomicFile.h"
#include "data/storage/Crypto.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeptCopies.h"
#include "data/storage/KeyCache.h"

namespace tldata {

namespace {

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

}  // namespace

void PrepareSaveKey(const std::string& containerPath) {
    try {
        PrepareSaveKey(ContainerPath::Parse(containerPath));
    } catch (const std::exception&) {
        // The read itself meets the same fault and reports it.
    }
}

void PrepareSaveKey(const ContainerPath& path) {
    try {
        CheckContainer(path);
        const auto bytes = readFile(path.file);
        if (!bytes) {
            // No file yet: its first write would derive a key for a new salt on the spot (the
            // result dialog, mid-game). Choose that salt now and derive its key with the rest.
            const uint32_t iterations = DataSettings::Current().kdfIterations;
            const std::string salt = crypto::OsRandomBytes(kContainerSaltSize);
            keycache::RememberFileKey(path.file, path.password, salt, iterations);
            keycache::DeriveAhead(path.password, salt, iterations);
            return;
        }
        const ContainerHeader h = ParseContainerHeader(*bytes);
        keycache::DeriveAhead(path.password, h.salt, h.iterations);
    } catch (const std::exception&) {
        // The read itself meets the same fault and handles it.
    }
}

SaveReader::SaveReader(const std::string& containerPath, bool useBackup)
    : SaveReader(ContainerPath::Parse(containerPath), useBackup) {}

SaveReader::SaveReader(const std::string& containerPath, const std::filesystem::path& copy)
    : SaveReader(ContainerPath::Parse(containerPath), copy) {}

SaveReader::SaveReader(const ContainerPath& path, bool useBackup)
    : SaveReader(path, useBackup ? path.backup() : path.file) {}

SaveReader::SaveReader(const ContainerPath& path, const std::filesystem::path& copy) {
    CheckContainer(path);
    const auto bytes = readFile(copy);
    if (!bytes) throw SaveError("no save file");
    m_values = SaveContainer::Decode(*bytes, path.password);
    const ContainerHeader h = ParseContainerHeader(*bytes);
    keycache::RememberFileKey(path.file, path.password, h.salt, h.iterations);
}

std::optional<std::string> SaveReader::Read(const std::string& tag) const {
    const auto it = m_values.find(tag);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

SaveWriter::SaveWriter(ContainerPath path) : m_path(std::move(path)) { CheckContainer(m_path); }

SaveWriter::SaveWriter(const std::string& containerPath) : SaveWriter(ContainerPath::Parse(containerPath)) {}

void SaveWriter::Commit() {
    const uint32_t iterations = DataSettings::Current().kdfIterations;
    // The file's own salt keeps its already derived key; a new file gets a new salt.
    auto known = keycache::KnownSalt(m_path.file, m_path.password, iterations);
    const std::string salt = known ? std::move(*known) : crypto::OsRandomBytes(kContainerSaltSize);
    const std::string bytes = SaveContainer::Encode(m_values, m_path.password, iterations, salt);

    std::optional<std::string> old;
    try {
        old = readFile(m_path.file);
    } catch (const SaveError&) {
        // Unreadable as a file (too large, a folder): keep it aside below.
        old = std::string();
    }
    if (old) {
        bool good = false;
        try {
            const TagValues values = SaveContainer::Decode(*old, m_path.password);
            good = !m_goodFileTest || m_goodFileTest(values);
        } catch (const std::exception& e) {
            DataEnv::log(LogLevel::Warning, m_path.file.filename().string() + " no longer opens (" + e.what() +
                                                "); it is kept aside before the new save replaces it");
            good = false;
        }
        // The last file that opened is the player's progress if this one ever
        // breaks; one that no longer opens is kept for a look rather than lost.
        if (good)
            savefile::ReplaceWithCopyOf(m_path.backup(), m_path.file, *old);
        else
            keptcopies::CopyAside(m_path.file, m_path.file, *old);
    }
    savefile::WriteAtomically(m_path.file, m_path.temp(), bytes);
    keycache::RememberFileKey(m_path.file, m_path.password, salt, iterations);
}

}  // namespace tldata
