// Tools run outside the engine: data files come from the working directory and the
// language is English. Settings are the exception: they come from the same folder the
// game reads, so the folder a tool is started from can never change a password.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/env/DataEnv.h"

namespace tldata::platform {

std::filesystem::path privateDataPath() {
    return std::filesystem::current_path();
}
std::filesystem::path dataFolder() {
    return std::filesystem::current_path();
}
std::filesystem::path configPath() {
    // The game's rule (without its --data-dir, which tools do not take).
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "turbolanes";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "turbolanes";
    // No home at all: a path that does not exist, so the built-in defaults hold.
    return "/nonexistent/turbolanes";
}
SystemLanguage systemLanguage() {
    return SystemLanguage::English;
}

std::optional<std::string> loadResource(const std::string& path) {
    std::ifstream in(path + ".bytes", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void log(LogLevel level, const std::string& line) {
    static const char* const kNames[] = {"error", "warning", "info", "debug"};
    std::fprintf(stderr, "turbolanes: %s: %s\n", kNames[static_cast<int>(level)], line.c_str());
}

}  // namespace tldata::platform
