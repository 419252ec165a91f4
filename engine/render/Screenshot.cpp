/*
 * Writes RGBA8 pixels as a PNG through stb_image_write and picks a timestamped name for the next
 * capture. Failures come back as false with a text in `error`. Choosing a name doesn't reserve it,
 * so the picture should be written before another name is asked for.
 */
#include "engine/render/Screenshot.h"

#include <ctime>
#include <system_error>

// Static so another engine file may compile its own copy of stb without clashing symbols.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba,
              std::string& error) {
    // Widened before multiplying so a large picture can't overflow int. A 2 x 2 picture needs 16
    // bytes; extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        error = "no image to write";
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent, so nothing is created and `ec` stays clear.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path candidate = folder / (std::string("screenshot-") + stamp + ".png");
    std::error_code ec;
    // The first clash gets "-2", the next "-3". If the check itself fails, exists returns false
    // and the loop ends.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
        candidate = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    return candidate;
}

}  // namespace engine
