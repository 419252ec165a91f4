#pragma once
// Keys are derived once per password, salt and cost in this process: the
// derivation is deliberately slow, and a game saves several times a run. The
// cache also remembers the salt and cost each file was last read or written
// with, so the next write of that file reuses its key instead of deriving a
// new one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tldata::keycache {

std::string KeyFor(std::string_view password, std::string_view salt, uint32_t iterations);

void RememberFileKey(const std::filesystem::path& file, std::string_view password, std::string_view salt,
                     uint32_t iterations);
// The salt `file` was last used with, when its password and cost are still these.
std::optional<std::string> KnownSalt(const std::filesystem::path& file, std::string_view password,
                                     uint32_t iterations);

// Time the key derivations of this process took, for the start-up report.
double KdfSecondsTotal();
int KdfCount();

}  // namespace tldata::keycache

namespace tldata::savefile {
// Forgets the derived keys (tests that change passwords or iteration counts).
void ClearKeyCache();
}  // namespace tldata::savefile
