/*
 * Starts the shared services and passes the menus' requests on to the cloud and advert managers.
 */
#include "ui/menu/MenuServices.h"

#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsMgr.h"
#include "services/cloud/CloudMgr.h"

namespace menu_services {

void StartUp() {
    CloudMgr::Instance()->Init();
    CloudMgr::Instance()->Login();
    AdsMgr::Instance()->Init();
    AnalyticsMgr::Instance()->Init();
}

namespace {
bool SignedIn() {
    CloudBase* cloud = CloudMgr::Instance()->getCloudBase();
    return cloud && cloud->IsLogin();
}
}  // namespace

// Sign-in is read before the request, so the result tells the state at the time of the click; the
// request is passed on either way.
bool ShowRank() {
    const bool open = SignedIn();
    CloudMgr::Instance()->ShowRank();
    return open;
}

bool ShowAchievement() {
    const bool open = SignedIn();
    CloudMgr::Instance()->ShowAchievement();
    return open;
}

// The amount must fit in 32 bits, as it is narrowed before being handed on.
void ShowGoldReward(std::int64_t gold) {
    const auto value = static_cast<std::int32_t>(gold);
    AdsMgr::Instance()->ShowReward(AdsMgr::eREWARD_TYPE::gold, value, value);
}

}  // namespace menu_services
