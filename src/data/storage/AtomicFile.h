#pragma once
// Crash-safe replacement of a file: the new bytes are written and synced
// beside the old file and renamed over it, and the folder is synced, so a kill
// at any moment leaves the old or the new file.

#include <filesystem>
#include <string_view>

namespace tldata::savefile {

// Writes `bytes` to `temp`, syncs it, renames it over `target` and syncs the
// folder. Throws SaveError; `target` is untouched unless the rename happened.
void WriteAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                     std::string_view bytes);

// Makes `link` name the same bytes as `file` (which holds `bytes`) in one
// step: a hard link renamed into place, or a synced copy where links are not
// supported. Throws SaveError.
void ReplaceWithCopyOf(const std::filesystem::path& link, const std::filesystem::path& file,
                       std::string_view bytes);

}  // namespace tldata::savefile
