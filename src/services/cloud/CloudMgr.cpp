#include "services/cloud/CloudMgr.h"

#include "data/progress/GameInfoMgr.h"
#include "game/Define.h"
#include "services/ServiceSettings.h"
#include "services/cloud/LocalCloud.h"
#include "session/Session.h"

namespace {

// The session's: a fresh session has no screens until the menu offers them.
std::shared_ptr<CloudScreenOpener>& openerSlot() {
    struct Slot {
        std::shared_ptr<CloudScreenOpener> opener;
    };
    return Session::Current().Get<Slot>().opener;
}

// The unlock tests of positions 0 to 4, on the progress record.
bool Earned(std::size_t position, const GameDataManagement& data) {
    switch (position) {
        case 0: return data.kill_monster >= Define::achievement_kill_monster;
        case 1: return data.collect_gold >= Define::achievement_collect_gold;
        // A best score one short of the round figure already counts, as it always has.
        case 2: return data.getScore() >= Define::achievement_score - 1;
        // Cars bought with gold; the free car makes up the round figure.
        case 3: return data.GetHaveCar() >= Define::achievement_buy_car - 1;
        case 4: return data.GetHaveUser() >= Define::achievement_buy_user;
        default: return false;
    }
}

}  // namespace

void CloudMgr::Awake() {
    PersistentManager<CloudMgr>::Awake();
    const auto& settings = services::ServiceSettings::Current();
    rankIdx = settings.leaderboard;
    for (std::size_t i = 0; i < kAchievementCount; ++i) m_achievementList[i] = settings.achievements[i];
}

void CloudMgr::Init() {
    if (m_cloud) return;
    m_cloud = engine::Ref<CloudBase>(gameObject()->AddComponent<LocalCloud>());
    m_cloud->Init();
}

void CloudMgr::SetBackend(CloudBase* backend) { m_cloud = engine::Ref<CloudBase>(backend); }

void CloudMgr::Login() {
    if (CloudBase* cloud = m_cloud.get()) cloud->Login();
}

void CloudMgr::SetScore(std::int64_t _score) {
    CloudBase* cloud = m_cloud.get();
    if (cloud && cloud->IsLogin()) cloud->SetScore(_score);
}

void CloudMgr::ShowRank() {
    CloudBase* cloud = m_cloud.get();
    if (cloud && cloud->IsLogin()) cloud->ShowRanking();
}

void CloudMgr::ShowAchievement() {
    CloudBase* cloud = m_cloud.get();
    if (cloud && cloud->IsLogin()) cloud->ShowAchievement();
}

void CloudMgr::Enqueue(std::unique_ptr<CloudState> action) { m_ActionList.push_back(std::move(action)); }

void CloudMgr::GameResult() {
    CloudBase* cloud = m_cloud.get();
    if (!cloud) return;
    const GameDataManagement& data = GameInfoMgr::Instance()->gameData;
    Enqueue(std::make_unique<Cloud_SetScore>(data.getScore()));
    for (std::size_t i = 0; i < kAchievementCount; ++i) {
        const std::string& id = m_achievementList[i];
        if (i == kAchievementCount - 1) {
            // One step per call; the cars are paid for when the step is accepted, so count
            // those already on their way as spent.
            const std::int64_t unpaid = data.kill_car - Define::achievement_kill_car * m_pendingCarSteps;
            if (unpaid > Define::achievement_kill_car) {
                ++m_pendingCarSteps;
                Enqueue(std::make_unique<Cloud_SetAchievement_step>(id, 1));
            }
        } else if (cloud->GetAchievement(id) < 1.0f && Earned(i, data)) {
            Enqueue(std::make_unique<Cloud_SetAchievement>(id, 100.0f));
        }
    }
    // Every report queued so far goes now: the queue never carries work into the next run.
    while (!m_ActionList.empty()) UpdateAction_Success();
}

void CloudMgr::UpdateAction_Success() {
    if (m_ActionList.empty()) return;
    // Off the queue before it runs, so an action that empties the queue loses no other.
    std::unique_ptr<CloudState> action = std::move(m_ActionList.front());
    m_ActionList.pop_front();
    action->ActionLogic();
}

void CloudMgr::UpdateAction_Failed() { m_ActionList.clear(); }

void CloudMgr::EndAction() { m_ActionList.clear(); }

void CloudMgr::CarStepDone(bool ok) {
    if (m_pendingCarSteps > 0) --m_pendingCarSteps;
    if (ok) GameInfoMgr::Instance()->gameData.kill_car -= Define::achievement_kill_car;
}

void CloudMgr::SetScreenOpener(std::shared_ptr<CloudScreenOpener> opener) { openerSlot() = std::move(opener); }

CloudScreenOpener* CloudMgr::getScreenOpener() { return openerSlot().get(); }
