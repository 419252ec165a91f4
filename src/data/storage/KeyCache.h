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

// Waits for a derivation of the same key already running on a worker instead of starting
// a second one.
std::string KeyFor(std::string_view password, std::string_view salt, uint32_t iterations);
// Starts deriving that key on a worker thread, unless it is known or on its way; the next
// KeyFor takes it from there. Lets start-up derive while the window and the intro come up.
void DeriveAhead(std::string_view password, std::string_view salt, uint32_t iterations);
// True while a derivation started by DeriveAhead has not finished.
bool Deriving();
// Waits for every derivation still running. The process calls it before it ends, so no
// worker outlives the crypto library's own clean-up at exit.
void FinishDerivations();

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
