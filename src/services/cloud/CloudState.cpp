/*
 * Carries out the queued cloud actions, looking the backend up when an action runs rather than
 * when it is queued, so a backend replaced in between receives the call.
 */
#include "services/cloud/CloudState.h"

#include "services/cloud/CloudMgr.h"

namespace {

CloudBase* Backend() {
    CloudMgr* mgr = CloudMgr::existing();
    return mgr ? mgr->getCloudBase() : nullptr;
}

}  // namespace

void Cloud_SetScore::ActionLogic() {
    if (CloudBase* cloud = Backend()) cloud->SetScore(score);
}

void Cloud_SetAchievement::ActionLogic() {
    if (CloudBase* cloud = Backend()) cloud->SetAchievement(id, m_percent);
}

void Cloud_SetAchievement_step::ActionLogic() {
    CloudBase* cloud = Backend();
    if (!cloud) {
        // GameResult counted this step as pending when it queued it. Without this release its cars
        // would stay reserved and hold back later steps.
        if (CloudMgr* mgr = CloudMgr::existing()) mgr->CarStepDone(false);
        return;
    }
    // Captures nothing and looks the manager up afresh, so a late answer holds no stale pointer.
    cloud->SetAchievement_step(id, step, [](bool ok) {
        if (CloudMgr* mgr = CloudMgr::existing()) mgr->CarStepDone(ok);
    });
}

void Cloud_login::ActionLogic() {
    if (CloudBase* cloud = Backend()) cloud->Login();
}

void Cloud_ShowRank::ActionLogic() {
    if (CloudBase* cloud = Backend()) cloud->ShowRanking();
}

void Cloud_ShowAchievement::ActionLogic() {
    if (CloudMgr* mgr = CloudMgr::existing()) {
        mgr->ShowAchievement();
        mgr->EndAction();
    }
}

void Cloud_LoadScore::ActionLogic() {
    if (CloudBase* cloud = Backend()) cloud->LoadScoreList();
}

void Cloud_SaveData::ActionLogic() {
    if (CloudBase* cloud = Backend()) cloud->WriteData();
}
