#pragma once
// Save files that no longer open are kept aside, never overwritten: each one under a name of
// its own, "<file>.bad-<YYYYMMDD-HHMMSS>-<n>", beside the save. A handful is kept, oldest
// dropped first, with their count and their bytes capped, so a save that breaks on every
// start cannot fill the disk. An older game kept one copy as "<file>.bad"; it is listed too.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tldata::keptcopies {

inline constexpr size_t kMaxCopies = 5;
inline constexpr std::uintmax_t kMaxTotalBytes = 16u << 20;

// The kept copies of `file`, newest first.
std::vector<std::filesystem::path> List(const std::filesystem::path& file);

// Moves `damaged` (the save itself or its backup) aside as a new kept copy of `file`, then
// drops the oldest copies past the caps. Returns the copy's name. Throws SaveError.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::filesystem::path& damaged);
// The same for bytes that are still in place (the old save a write replaces): the copy is
// made beside them, and they stay.
std::filesystem::path CopyAside(const std::filesystem::path& file, const std::filesystem::path& damaged,
                                std::string_view bytes);

}  // namespace tldata::keptcopies
