#pragma once
// The one settings file that the data, service and menu settings each take their keys from
// (see DataSettings.h). A value that is wrong is that key's problem alone: it keeps its
// default, is named with the reason, and every other key keeps the value the file gives it.
// Problems name keys, never the values they held: some of them are secrets.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/serial/Json.h"

namespace tldata {

// What the settings file holds. `object` is nothing when the file is missing (the defaults
// stand) or unusable; `unusable` then says why a file that is there cannot be used.
struct SettingsFileContent {
    std::optional<Json> object;
    std::string unusable;
};

// Reads and parses the settings file at `path`. Never throws.
SettingsFileContent ReadSettingsFile(const std::filesystem::path& path);
// The same for a text already read; `unusable` is set when it is not a JSON object.
SettingsFileContent ParseSettingsText(const std::string& text);

// Takes keys from a settings object, collecting a line for each key that is refused.
class SettingsReader {
  public:
    explicit SettingsReader(const Json& object) : m_object(object) {}

    // A text; `accept` may refuse it with a reason (the value then keeps its default).
    void Text(const char* key, std::string& out,
              const std::function<std::optional<std::string>(const std::string&)>& accept = nullptr);
    // A whole number from `min` to `max`.
    void Count(const char* key, uint32_t& out, uint32_t min, uint32_t max);

    void Refuse(const char* key, const std::string& reason);
    const std::vector<std::string>& problems() const { return m_problems; }

  private:
    const Json& m_object;
    std::vector<std::string> m_problems;
};

// Says each problem once on stderr, as "turbolanes: settings file PATH: PROBLEM".
void ReportSettingsProblems(const std::filesystem::path& file, const std::vector<std::string>& problems);

}  // namespace tldata
