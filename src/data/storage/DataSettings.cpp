#include "data/storage/DataSettings.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "data/env/DataEnv.h"
#include "data/serial/Json.h"
#include "data/storage/SettingsFile.h"

namespace tldata {

namespace {

// A function-local static is built on first use, so the lock also works for callers that run
// during static initialisation.
std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}

std::optional<DataSettings>& currentSlot() {
    static std::optional<DataSettings> slot;
    return slot;
}

std::optional<std::string> exportKeyProblem(const std::string& key) {
    const size_t size = key.size();
    if (size == 16 || size == 24 || size == 32) return std::nullopt;
    return "must be 16, 24 or 32 bytes of UTF-8";
}

std::optional<DataSettings> fromObject(const Json& json, std::string* error, std::vector<std::string>* problems) {
    DataSettings s;
    // A password of the wrong kind cannot fall back: the default would not open the
    // player's save, which would then be set aside as damaged.
    for (const char* key : {"savePassword", "textStorePassword"}) {
        const auto it = json.find(key);
        if (it != json.end() && !it->is_string()) {
            if (error) *error = std::string("\"") + key + "\" must be a text";
            return std::nullopt;
        }
    }
    SettingsReader read(json);
    read.Text("savePassword", s.savePassword);
    read.Text("textStorePassword", s.textStorePassword);
    read.Text("exportKey", s.exportKey, exportKeyProblem);
    read.Count("kdfIterations", s.kdfIterations, 1, 100'000'000u);
    if (problems) *problems = read.problems();
    return s;
}

}  // namespace

std::filesystem::path DataSettings::DefaultFilePath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TL_DATA_SETTINGS"); env && *env) return env;
    return DataEnv::configPath() / "data-settings.json";
}

std::optional<DataSettings> DataSettings::Parse(const std::string& text, std::string* error,
                                                std::vector<std::string>* problems) {
    const SettingsFileContent content = ParseSettingsText(text);
    if (!content.object) {
        if (error) *error = content.unusable;
        return std::nullopt;
    }
    return fromObject(*content.object, error, problems);
}

std::optional<DataSettings> DataSettings::LoadFile(const std::filesystem::path& path, std::string* error,
                                                   std::vector<std::string>* problems) {
    const SettingsFileContent content = ReadSettingsFile(path);
    if (!content.unusable.empty()) {
        if (error) *error = content.unusable;
        return std::nullopt;
    }
    if (!content.object) return DataSettings{};
    return fromObject(*content.object, error, problems);
}

std::optional<std::string> DataSettings::FileProblem() {
    std::string error;
    if (LoadFile(DefaultFilePath(), &error)) return std::nullopt;
    return error;
}

DataSettings DataSettings::Current() {
    std::lock_guard<std::mutex> lock(settingsLock());
    auto& slot = currentSlot();
    if (!slot) {
        std::vector<std::string> problems;
        const auto path = DefaultFilePath();
        slot = LoadFile(path, nullptr, &problems).value_or(DataSettings{});
        ReportSettingsProblems(path, problems);
    }
    return *slot;
}

void DataSettings::Override(const DataSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsLock());
    currentSlot() = settings;
}

void DataSettings::Reset() {
    std::lock_guard<std::mutex> lock(settingsLock());
    currentSlot().reset();
}

}  // namespace tldata
