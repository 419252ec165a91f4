#pragma once
// The secrets and cost settings of the data layer. The defaults are the
// build's values; a settings file can replace any of them without a rebuild:
//
//   {"savePassword": "...", "textStorePassword": "...", "exportKey": "...", "kdfIterations": 600000}
//
// read from $TL_DATA_SETTINGS when set, else from data-settings.json in the
// settings folder. Missing keys keep their defaults, and so does a key whose value is
// wrong (it is named on stderr, with the reason); the other keys keep the file's values.
// A file that is there but cannot be used at all, or a password of the wrong kind, stops
// the game (see FileProblem): running on the default password would set a player's save
// aside. None of these values is ever logged, printed or written anywhere by the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

    // Loaded once, on first use; refused keys are reported then. An unusable file gives
    // the defaults here: the game checks FileProblem before anything reads the save.
    // A copy, so an Override never pulls the values from under a caller still reading them.
    static DataSettings Current();
    // Replaces the current settings (tests, tools); later reads see the new values.
    static void Override(const DataSettings& settings);
    // Forgets an override; the next Current() reads the settings file again.
    static void Reset();

    // Parses a settings text over the defaults. A refused key keeps its default and adds a
    // line to `problems`. Nothing, with the reason in `error`, when the text is not a JSON
    // object or a password is not a text.
    static std::optional<DataSettings> Parse(const std::string& text, std::string* error = nullptr,
                                             std::vector<std::string>* problems = nullptr);
    // The same for a file; a missing file gives the defaults.
    static std::optional<DataSettings> LoadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                                std::vector<std::string>* problems = nullptr);
    static std::filesystem::path DefaultFilePath();
    // Why the settings file (DefaultFilePath) cannot be used, or nothing when it can or
    // there is none.
    static std::optional<std::string> FileProblem();
};

}  // namespace tldata
