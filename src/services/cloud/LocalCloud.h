#pragma once
// The game-services backend of this build: a local profile signs in, and scores and
// achievements go to a small SQLite database in the data folder (cloud.db). It answers
// every request the game makes of a game-services client, and reads back what the
// leaderboard and achievement screens show.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "services/cloud/CloudBase.h"

class CloudDatabase;

enum class SignInOutcome { Success, Failed, Cancelled };

class LocalCloud : public CloudBase {
public:
    static constexpr const char* kFileName = "cloud.db";
    static constexpr std::int32_t kBombSquadSteps = 10;

    ~LocalCloud() override;

    void Init() override;
    bool IsLogin() override { return m_signedIn; }
    void Login() override;
    void ShowRanking() override;
    void ShowAchievement() override;
    void SetScore(std::int64_t _score, CloudDone done = {}) override;
    void SetAchievement(const std::string& _achievement, float _percent, CloudDone done = {}) override;
    void SetAchievement_step(const std::string& _achievement, std::int32_t _step, CloudDone done = {}) override;
    float GetAchievement(const std::string& _achievement) override;
    std::vector<CloudScoreEntry> ReadLeaderboard(const std::string& _board, int _limit) override;
    std::vector<CloudAchievementState> ReadAchievements() override;

    // Sign-in completion: nothing more to do for the game, the flag says it all.
    void Receive(bool succ);

    // Where the database lives; defaults to the data folder. Set before Init.
    void SetDatabasePath(std::filesystem::path path) { m_path = std::move(path); }
    // How the next sign-ins end (tests; a player cancelling the sign-in).
    static void SetSignInOutcome(SignInOutcome outcome);
    // The clock scores and unlocks are dated with (tests pin it). Empty: the system clock.
    static void SetClock(std::function<std::int64_t()> now);
    // Refuses every report while set, as a client without a connection would (tests).
    void SetOffline(bool offline) { m_offline = offline; }
    bool isOpen() const { return m_db != nullptr; }

private:
    bool Ready();
    std::unique_ptr<CloudDatabase> OpenOrStartAfresh();
    std::int64_t Now() const;

    std::shared_ptr<CloudDatabase> m_db;  // shared by a clone of this behaviour
    std::filesystem::path m_path;
    std::string m_player;
    bool m_signedIn = false;
    bool m_offline = false;
    bool m_loginWanted = false;  // signed in or tried to, while the store could not be opened
};
