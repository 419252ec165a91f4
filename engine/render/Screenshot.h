#pragma once
// Writing what the window shows to PNG files (F12, --screenshot).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// RGBA8 rows, top row first. Creates missing parent folders. False with a reason in `error` when
// the file cannot be written (read-only folder, bad path); never throws.
bool writePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba,
              std::string& error);

// A fresh name for an F12 capture in `folder`: screenshot-YYYYMMDD-HHMMSS[-N].png, not yet taken.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder);

}  // namespace engine
