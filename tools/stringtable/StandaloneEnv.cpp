// Tools run outside the engine: files come from the working directory and the
// language is English.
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
    return std::filesystem::current_path();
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

}  // namespace tldata::platform
