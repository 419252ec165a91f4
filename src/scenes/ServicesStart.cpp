#include "scenes/ServicesStart.h"

#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsMgr.h"
#include "services/cloud/CloudMgr.h"

namespace scene {

void StartServices() {
    // The managers outlive scenes, so a missing one has never been started in this world.
    if (!CloudMgr::existing()) {
        CloudMgr::Instance()->Init();
        CloudMgr::Instance()->Login();
    }
    if (!AdsMgr::existing()) AdsMgr::Instance()->Init();
    if (!AnalyticsMgr::existing()) AnalyticsMgr::Instance()->Init();
}

}  // namespace scene
