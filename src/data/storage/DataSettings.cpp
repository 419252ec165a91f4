/*
 * Holds one process-wide settings object, filled from a JSON file on the first read and
 * replaceable at run time. Loading runs from file to text to Parse, which lays the given keys over
 * the defaults and gives nothing if any check fails. One lock guards the slot, and replaced
 * objects are kept alive so that references already handed out stay valid.
 */
#include "data/storage/DataSettings.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "data/env/DataEnv.h"
#include "data/serial/Json.h"
#include "data/storage/FileUtil.h"

namespace tldata {

namespace {

// A function-local static is built on first use, so the lock also works for callers that run
// during static initialisation.
std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<DataSettings>& currentSlot() {
    static std::unique_ptr<DataSettings> slot;
    return slot;
}

// A missing key counts as success and leaves `out` at its default; only a value of another kind
// fails.
bool readText(const Json& json, const char* key, std::string& out, std::string* error) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::filesystem::path DataSettings::DefaultFilePath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TL_DATA_SETTINGS"); env && *env) return env;
    return DataEnv::configPath() / "data-settings.json";
}

std::optional<DataSettings> DataSettings::Parse(const std::string& text, std::string* error) {
    const auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        if (error) *error = "the settings are not a JSON object";
        return std::nullopt;
    }
    DataSettings s;
    if (!readText(*json, "savePassword", s.savePassword, error) ||
        !readText(*json, "textStorePassword", s.textStorePassword, error) ||
        !readText(*json, "exportKey", s.exportKey, error))
        return std::nullopt;
    if (const auto it = json->find("kdfIterations"); it != json->end()) {
        // Negative numbers and fractions fail the kind test. The range is checked in 64 bits
        // before narrowing, or 4294967297 would pass as 1.
        if (!it->is_number_unsigned() || it->get<uint64_t>() == 0 || it->get<uint64_t>() > 100'000'000u) {
            if (error) *error = "\"kdfIterations\" must be a whole number from 1 to 100000000";
            return std::nullopt;
        }
        s.kdfIterations = static_cast<uint32_t>(it->get<uint64_t>());
    }
    // This counts bytes, not characters: an "é" in UTF-8 takes two.
    const size_t keySize = s.exportKey.size();
    if (keySize != 16 && keySize != 24 && keySize != 32) {
        if (error) *error = "\"exportKey\" must be 16, 24 or 32 bytes of UTF-8";
        return std::nullopt;
    }
    return s;
}

std::optional<DataSettings> DataSettings::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::optional<std::string> text;
    // A missing file gives an empty optional and an unreadable one throws; both end as nothing
    // here, with different reasons.
    try {
        text = FileUtil::ReadWholeFile(path.string());
    } catch (const std::exception&) {
        if (error) *error = "cannot read the settings file";
        return std::nullopt;
    }
    if (!text) {
        if (error) *error = "no settings file";
        return std::nullopt;
    }
    return Parse(*text, error);
}

const DataSettings& DataSettings::Current() {
    std::lock_guard<std::mutex> lock(settingsLock());
    auto& slot = currentSlot();
    // The outcome is kept even when it is just the defaults, so a file added later is not seen
    // until Reset.
    if (!slot) slot = std::make_unique<DataSettings>(LoadFile(DefaultFilePath()).value_or(DataSettings{}));
    return *slot;
}

void DataSettings::Override(const DataSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsLock());
    // The old object stays alive: a caller may still hold the reference that
    // Current() gave it. Overrides are rare (tests, tools), so this is cheap.
    static std::vector<std::unique_ptr<DataSettings>> retired;
    if (currentSlot()) retired.push_back(std::move(currentSlot()));
    currentSlot() = std::make_unique<DataSettings>(settings);
}

void DataSettings::Reset() {
    std::lock_guard<std::mutex> lock(settingsLock());
    static std::vector<std::unique_ptr<DataSettings>> retired;
    // Retired rather than freed, for the same reason as in Override. The move leaves the slot
    // empty, which makes the next Current() load again.
    if (currentSlot()) retired.push_back(std::move(currentSlot()));
}

}  // namespace tldata
