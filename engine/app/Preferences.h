#pragma once
// The player's settings (volumes, tutorial seen, the old runner's best) as a
// small typed key-value store, kept in configPath()/preferences.json.
//
// The file is read on first use. Changes stay in memory until Save(), which
// replaces the file atomically: a crash mid-save leaves the old or the new
// file, never half of one. An unreadable or corrupt file reads as empty.
// A key holds one type; asking for it as another type gives the default.

#include <filesystem>
#include <string>

namespace engine {

class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Returns false when the file could not be written (the game ignores it;
    // the values stay in memory for this run).
    static bool Save();

    // Drops the in-memory values; the next access reads the file again, from
    // the config folder as it is then. This is what a restart looks like.
    static void Reload();
    static std::filesystem::path filePath();
};

}  // namespace engine
