#pragma once
// What the game asks of a game-services backend. Every operation has a do-nothing default.
// Reports take an optional completion that hears whether the report was accepted; the game
// relies on it only where a counter must not be lost (the bomb-squad steps).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

using CloudDone = std::function<void(bool ok)>;

// One row of a leaderboard, best first.
struct CloudScoreEntry {
    std::int32_t rank = 0;
    std::string player;
    std::int64_t score = 0;
    std::int64_t date = 0;  // seconds since 1970 (UTC) when the score was reported
};

struct CloudAchievementState {
    std::string id;
    bool incremental = false;
    float percent = 0.0f;        // 100 = unlocked
    std::int32_t steps = 0;      // incremental achievements only
    std::int32_t totalSteps = 0;
    std::int64_t unlockedDate = 0;  // 0 while locked
};

class CloudBase : public engine::Behaviour {
public:
    virtual void Init() {}
    virtual bool IsLogin() { return false; }
    virtual void Login() {}
    virtual void ShowRanking() {}
    virtual void ShowAchievement() {}
    virtual void SetScore(std::int64_t /*_score*/, CloudDone done = {}) { if (done) done(false); }
    virtual void SetAchievement(const std::string& /*_achievement*/, float /*_percent*/, CloudDone done = {}) {
        if (done) done(false);
    }
    virtual void SetAchievement_step(const std::string& /*_achievement*/, std::int32_t /*_step*/,
                                     CloudDone done = {}) {
        if (done) done(false);
    }
    virtual float GetAchievement(const std::string& /*_achievement*/) { return 0.0f; }
    virtual void LoadAchievements() {}
    virtual void LoadScore() {}
    virtual void LoadScoreList() {}
    virtual void WriteData() {}
    virtual void ReadData() {}

    // Read-back for the leaderboard and achievement screens (empty while signed out).
    virtual std::vector<CloudScoreEntry> ReadLeaderboard(const std::string& /*_board*/, int /*_limit*/) {
        return {};
    }
    virtual std::vector<CloudAchievementState> ReadAchievements() { return {}; }
};
