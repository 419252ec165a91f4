#pragma once
// The secrets and cost settings of the data layer. The defaults are the
// build's values; a settings file can replace any of them without a rebuild:
//
//   {"savePassword": "...", "textStorePassword": "...", "exportKey": "...", "kdfIterations": 600000}
//
// read from $TL_DATA_SETTINGS when set, else from data-settings.json in the
// settings folder. Missing keys keep their defaults. None of these values is
// ever logged, printed or written anywhere by the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tldata {

struct DataSettings {
    // Password of the progress record's save container.
    std::string savePassword = "vno";
    // Password of the protected text store.
    std::string textStorePassword = "%v!n&o";
    // AES key of the progress export; its UTF-8 form must be 16, 24 or 32 bytes.
    std::string exportKey = "TurboLanes-Export-Key-0001-AES32";
    // PBKDF2 rounds for new save containers. Below the default only for tests
    // and tools that must write many files quickly.
    uint32_t kdfIterations = 600000;

    static constexpr uint32_t kDefaultKdfIterations = 600000;

    // Loaded once, on first use. A settings file that does not parse, or holds a
    // value of the wrong kind, is ignored as a whole (the defaults stay).
    static const DataSettings& Current();
    // Replaces the current settings (tests, tools); later reads see the new values.
    static void Override(const DataSettings& settings);
    // Forgets an override; the next Current() reads the settings file again.
    static void Reset();

    // Parses a settings text over the defaults; nothing with a reason in `error`.
    static std::optional<DataSettings> Parse(const std::string& text, std::string* error = nullptr);
    static std::optional<DataSettings> LoadFile(const std::filesystem::path& path,
                                                std::string* error = nullptr);
    static std::filesystem::path DefaultFilePath();
};

}  // namespace tldata
