#include "scenes/ServicesStart.h"

#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsMgr.h"
#include "services/cloud/CloudMgr.h"

namespace scene {

void StartServices(Session& session) {
    // The managers outlive scenes, so a missing one has never been started in this session.
    if (!CloudMgr::existing()) {
        CloudMgr* cloud = CloudMgr::In(session);
        cloud->Init();
        cloud->Login();
    }
    if (!AdsMgr::existing()) AdsMgr::In(session)->Init();
    if (!AnalyticsMgr::existing()) AnalyticsMgr::In(session)->Init();
}

}  // namespace scene
