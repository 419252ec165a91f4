#pragma once
// The game-services facade: sign-in at start-up, the best score to the leaderboard, six
// achievements from the lifetime counters, and the leaderboard and achievement screens.
//
//   CloudMgr::Instance()->Init();  CloudMgr::Instance()->Login();   // intro, once
//   CloudMgr::Instance()->GameResult();                             // after a save
//   CloudMgr::Instance()->ShowRank();                               // menu button
//
// End-of-run reports go through a first-in-first-out queue of actions, which GameResult
// drains whole. Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/PersistentManager.h"
#include "services/cloud/CloudBase.h"
#include "services/cloud/CloudState.h"

// Opens the game's own leaderboard and achievement screens. The menus register one; the
// backend calls it from ShowRanking and ShowAchievement.
class CloudScreenOpener {
public:
    virtual ~CloudScreenOpener() = default;
    virtual void OpenLeaderboard(const std::string& board) = 0;
    virtual void OpenAchievements() = 0;
};

class CloudMgr : public PersistentManager<CloudMgr> {
public:
    static constexpr const char* kObjectName = "CloudMgr";
    static constexpr std::size_t kAchievementCount = 6;

    std::array<std::string, kAchievementCount> m_achievementList;
    std::string rankIdx;

    CloudMgr() = default;
    // A copy keeps the ids and the backend, not the queued actions.
    CloudMgr(const CloudMgr& other)
        : PersistentManager<CloudMgr>(other), m_achievementList(other.m_achievementList), rankIdx(other.rankIdx),
          m_cloud(other.m_cloud) {}

    void Awake() override;

    // Attaches the local backend and starts it. Only the first call does anything.
    void Init();
    void Login();
    void SetScore(std::int64_t _score);
    void ShowRank();
    void ShowAchievement();
    // Queues the best score and the achievements the record now earns, then runs the queue.
    void GameResult();
    void UpdateAction_Success();
    void UpdateAction_Failed();
    void EndAction();

    CloudBase* getCloudBase() const { return m_cloud.get(); }
    std::size_t getQueuedActions() const { return m_ActionList.size(); }

    // Replaces the backend (tests); the manager keeps using it until replaced again.
    void SetBackend(CloudBase* backend);

    // The screens the show calls open. Kept for the process; nullptr removes it.
    static void SetScreenOpener(std::shared_ptr<CloudScreenOpener> opener);
    static CloudScreenOpener* getScreenOpener();

    // Bomb-squad steps queued or in flight, not yet paid for by the car counter.
    std::int32_t getPendingCarSteps() const { return m_pendingCarSteps; }
    // Called by Cloud_SetAchievement_step when its report ends.
    void CarStepDone(bool ok);

private:
    void Enqueue(std::unique_ptr<CloudState> action);

    engine::Ref<CloudBase> m_cloud;
    std::deque<std::unique_ptr<CloudState>> m_ActionList;
    std::int32_t m_pendingCarSteps = 0;
};
