#pragma once
// The few things the data layer needs from the platform: where files live,
// the system language and resource bytes. Everything else in src/data is plain
// C++ over bytes and paths. The game's build answers these from the engine
// (DataEnvEngine.cpp); tools answer them on their own; tests may replace any
// of them with hooks.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/env/Language.h"

namespace tldata {

// How much a line of the data layer matters, most first (the engine log's own order).
enum class LogLevel { Error, Warning, Info, Debug };

class DataEnv {
  public:
    // The application's private data path (the save file's folder).
    static std::filesystem::path privateDataPath();
    // The application's data folder, where resource files are authored
    // ("{dataFolder}/Resources/...").
    static std::filesystem::path dataFolder();
    // The user's settings folder (the data settings file lives here).
    static std::filesystem::path configPath();
    static SystemLanguage systemLanguage();
    // Raw bytes of the resource at `path` ("Table/StringTable"), or nothing.
    static std::optional<std::string> loadResource(const std::string& path);
    // One line for the program's log (the game's log file and stderr; a tool's stderr).
    static void log(LogLevel level, const std::string& line);

    struct Hooks {
        std::function<std::filesystem::path()> privateDataPath;
        std::function<std::filesystem::path()> dataFolder;
        std::function<std::filesystem::path()> configPath;
        std::function<SystemLanguage()> systemLanguage;
        std::function<std::optional<std::string>(const std::string&)> loadResource;
    };
    // Empty members fall back to the platform's answer.
    static void SetHooks(Hooks hooks);
    static void ClearHooks() { SetHooks({}); }
};

// Answered by whichever platform glue is linked in.
namespace platform {
std::filesystem::path privateDataPath();
std::filesystem::path dataFolder();
std::filesystem::path configPath();
SystemLanguage systemLanguage();
std::optional<std::string> loadResource(const std::string& path);
void log(LogLevel level, const std::string& line);
}  // namespace platform

}  // namespace tldata
