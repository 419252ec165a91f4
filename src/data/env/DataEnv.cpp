#include "data/env/DataEnv.h"

namespace tldata {

namespace {
DataEnv::Hooks& hooks() {
    // Built on first use, so a getter called during static initialisation elsewhere still finds it
    // constructed.
    static DataEnv::Hooks instance;
    return instance;
}
}  // namespace

void DataEnv::SetHooks(Hooks h) {
    hooks() = std::move(h);
}

std::filesystem::path DataEnv::privateDataPath() {
    return hooks().privateDataPath ? hooks().privateDataPath() : platform::privateDataPath();
}

std::filesystem::path DataEnv::dataFolder() {
    return hooks().dataFolder ? hooks().dataFolder() : platform::dataFolder();
}

std::filesystem::path DataEnv::configPath() {
    return hooks().configPath ? hooks().configPath() : platform::configPath();
}

SystemLanguage DataEnv::systemLanguage() {
    return hooks().systemLanguage ? hooks().systemLanguage() : platform::systemLanguage();
}

std::optional<std::string> DataEnv::loadResource(const std::string& path) {
    return hooks().loadResource ? hooks().loadResource(path) : platform::loadResource(path);
}

void DataEnv::log(LogLevel level, const std::string& line) {
    platform::log(level, line);
}

}  // namespace tldata
