// The game's answers to DataEnv, from the engine. This is the only file of
// src/data that calls into the engine.
#include "data/DataEnv.h"

#include "engine/app/Application.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tldata::platform {

std::filesystem::path privateDataPath() { return engine::Application::persistentDataPath(); }

// A desktop build has no packaged data folder; the working directory stands
// in for it. Only the authoring helpers write there.
std::filesystem::path dataFolder() { return std::filesystem::current_path(); }

std::filesystem::path configPath() { return engine::Application::configPath(); }

SystemLanguage systemLanguage() { return engine::Application::systemLanguage(); }

std::optional<std::string> loadResource(const std::string& path) {
    const char* root = std::getenv("TL_ASSET_DIR");
    const std::filesystem::path base = (root && *root) ? root : TL_DEFAULT_ASSET_DIR;
    std::ifstream in(base / (path + ".bytes"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

}  // namespace tldata::platform
