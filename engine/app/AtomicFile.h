#pragma once
// Replaces a settings file whole: written beside it, flushed, renamed over it, so a crash
// mid-write leaves the old file or the new one, never half of one.
#include <filesystem>
#include <string>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& data);

// Removes what a write cut short by a crash left beside `target` (its "<name>.tmp-XXXXXX"
// files). Called when the file is first read, before anything writes it again.
void RemoveInterruptedWrites(const std::filesystem::path& target);

// Moves a damaged `target` aside as "<name>.bad" (replacing an older one), so that the next
// write does not silently take the only copy; says so on stderr in one line naming `what`.
void SetDamagedFileAside(const std::filesystem::path& target, const char* what);

}  // namespace engine
