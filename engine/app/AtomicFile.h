#pragma once
// Replaces a settings file whole: written beside it, flushed, renamed over it, so a crash
// mid-write leaves the old file or the new one, never half of one.
#include <filesystem>
#include <string>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& data);

}  // namespace engine
