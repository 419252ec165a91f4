#pragma once
// Reading and writing one save container file. Writes are crash-safe (see
// AtomicFile.h). Before a write the old file, when it still opens, becomes
// "<file>.bak" (the fallback a reader can ask for); when it no longer opens it
// is kept aside under a name of its own (see KeptCopies.h) instead of being lost.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/storage/ContainerPath.h"
#include "data/storage/SaveContainer.h"

namespace tldata {

// Starts deriving the key of the file that `path` names on a worker thread, so the
// SaveReader that follows waits only for what is left of the derivation. A missing file gets
// the salt and key of its first write the same way. Does nothing (and throws nothing) when
// the file is unreadable or not a container: the read reports.
void PrepareSaveKey(const ContainerPath& path);
// The text forms ("<file>?encrypt=true&password=..."), for tools and what a person types.
void PrepareSaveKey(const std::string& containerPath);

// Reads one container file. `useBackup` opens "<file>.bak" instead of the file.
class SaveReader {
  public:
    // Throws SaveError when the file is missing, damaged or takes another password.
    explicit SaveReader(const ContainerPath& path, bool useBackup = false);
    // Reads `copy` (a backup or a kept copy of the container's file) with the container's password.
    SaveReader(const ContainerPath& path, const std::filesystem::path& copy);
    // The same from the text form; a malformed text throws SaveError.
    explicit SaveReader(const std::string& containerPath, bool useBackup = false);
    SaveReader(const std::string& containerPath, const std::filesystem::path& copy);
    // The text under `tag`, or nothing.
    std::optional<std::string> Read(const std::string& tag) const;
    const TagValues& values() const { return m_values; }
    void Close() { m_values.clear(); }

  private:
    TagValues m_values;
};

// Gathers tagged values and commits them to the file in one crash-safe step.
class SaveWriter {
  public:
    // Throws SaveError for a container that is not encrypted or names no file.
    explicit SaveWriter(ContainerPath path);
    // The same from the text form; a malformed text throws SaveError.
    explicit SaveWriter(const std::string& containerPath);
    void Write(const std::string& tag, const std::string& value) { m_values[tag] = value; }
    // Optional: decides whether the current file's values are still worth
    // keeping as the backup (the record layer checks its own content). Without
    // one, a file that opens is good.
    void SetGoodFileTest(std::function<bool(const TagValues&)> test) { m_goodFileTest = std::move(test); }
    // Throws SaveError when the file cannot be written; the old file then stays.
    void Commit();
    void Close() { m_values.clear(); }

  private:
    ContainerPath m_path;
    TagValues m_values;
    std::function<bool(const TagValues&)> m_goodFileTest;
};

}  // namespace tldata
