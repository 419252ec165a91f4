#pragma once
// The program's log: one line per event, at a level, to stderr and (once a folder is known)
// to a file that is rotated to "<file>.1" when it would pass its cap. Safe to call from any
// thread. Never writes to stdout, which carries the headless summary line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Error = 0, Warning = 1, Info = 2, Debug = 3 };

inline constexpr std::uintmax_t kDefaultFileCap = 256 * 1024;
inline constexpr const char* kFileName = "turbolanes.log";

// "error", "warning" (or "warn"), "info", "debug"; nothing for anything else.
std::optional<Level> ParseLevel(std::string_view name);
const char* LevelName(Level level);

// Lines above this level are dropped (default: Info).
void SetLevel(Level level);
Level CurrentLevel();
bool Enabled(Level level);

// Appends to `file` from now on (a file already at its cap is rotated first).
// False (with a line on stderr) when the file cannot be opened; stderr goes on regardless.
bool OpenFile(const std::filesystem::path& file, std::uintmax_t cap = kDefaultFileCap);
void CloseFile();

void Write(Level level, std::string_view message);

// printf-style shorthands.
void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine::log
