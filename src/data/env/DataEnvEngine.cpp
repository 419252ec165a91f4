// The game's answers to DataEnv, from the engine. This is the only file of
// src/data that calls into the engine.
#include "data/env/DataEnv.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tldata::platform {

std::filesystem::path privateDataPath() {
    return engine::Application::persistentDataPath();
}

// A desktop build has no packaged data folder; the working directory stands
// in for it. Only the authoring helpers write there.
std::filesystem::path dataFolder() {
    return std::filesystem::current_path();
}

std::filesystem::path configPath() {
    return engine::Application::configPath();
}

SystemLanguage systemLanguage() {
    return engine::Application::systemLanguage();
}

std::optional<std::string> loadResource(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void log(LogLevel level, const std::string& line) {
    static_assert(static_cast<int>(LogLevel::Debug) == static_cast<int>(engine::log::Level::Debug));
    engine::log::Write(static_cast<engine::log::Level>(level), line);
}

}  // namespace tldata::platform
