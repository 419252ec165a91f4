#pragma once
// The local game-services store on SQLite: the one file that reaches the library. Every
// statement is prepared with bound values; the journal is write-ahead. The schema carries a
// version in the database's user_version, so a later build can migrate an older file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/cloud/CloudBase.h"

class CloudDatabase {
public:
    static constexpr int kSchemaVersion = 1;

    // Why Open gave nothing.
    enum class OpenFailure {
        None,
        Damaged,   // not a store, or a broken one: the file is left as it is, for the caller to set aside
        Newer,     // a later build's schema: never touched
        Busy,      // locked by another process, or the folder cannot be written: try again later
    };

    // Nothing when the file cannot be opened or holds a newer or broken schema; `why` says which.
    // Every change is synced before it is reported done (synchronous FULL beside the
    // write-ahead journal): the game treats an accepted report as final.
    static std::unique_ptr<CloudDatabase> Open(const std::filesystem::path& path, OpenFailure* why = nullptr);
    ~CloudDatabase();
    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;

    // The local player's name, created with `defaultName` on first use.
    std::optional<std::string> EnsurePlayer(const std::string& defaultName);

    bool AddScore(const std::string& board, const std::string& player, std::int64_t score, std::int64_t date);
    std::vector<CloudScoreEntry> TopScores(const std::string& board, int limit);

    bool DefineAchievement(const std::string& id, bool incremental, std::int32_t totalSteps);
    // Raises the progress (never lowers it); 100 or more unlocks, dated `date`.
    bool SetProgress(const std::string& id, float percent, std::int64_t date);
    // Adds steps up to the total; reaching it unlocks.
    bool AddSteps(const std::string& id, std::int32_t steps, std::int64_t date);
    std::optional<float> Progress(const std::string& id);
    std::vector<CloudAchievementState> Achievements();

    int schemaVersion();
    // The store's sync level as SQLite names it (2 is FULL).
    int synchronousLevel();

private:
    struct Impl;
    explicit CloudDatabase(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
