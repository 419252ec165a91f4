#include "services/ads/AdsMgr.h"

#include <mutex>
#include <utility>

#include "data/progress/GameInfoMgr.h"
#include "engine/core/MainThreadTasks.h"
#include "services/ads/AdmobAds.h"

namespace {

std::mutex& saverLock() {
    static std::mutex lock;
    return lock;
}

// The session's: a fresh session saves the plain way until one is set.
std::function<void()>& saverSlot() {
    struct Slot {
        std::function<void()> saver;
    };
    return Session::Current().Get<Slot>().saver;
}

void SaveRecord() {
    // Copied under the lock but called after its release, so a saver may itself call SetSaver()
    // without deadlocking.
    std::function<void()> saver;
    {
        std::lock_guard<std::mutex> lock(saverLock());
        saver = saverSlot();
    }
    if (saver)
        saver();
    else
        GameInfoMgr::Instance()->gameData.Save();
}

}  // namespace

void AdsMgr::Awake() {
    PersistentManager<AdsMgr>::Awake();
    m_admob = engine::Ref<AdmobAds>(gameObject()->AddComponent<AdmobAds>());
}

void AdsMgr::Init() {
    if (AdmobAds* ads = m_admob.get()) ads->Init();
}

void AdsMgr::ShowReward(eREWARD_TYPE _type, std::int32_t _value_1, std::int32_t _value_2) {
    // Set before the video can start, because Reward() reads them when the earned report arrives.
    // With no video ready, nothing is shown and the caller has to ask again.
    rewardType = _type;
    rewardValue = _value_1;
    rewardValue_1 = _value_2;
    AdmobAds* ads = m_admob.get();
    if (!ads) return;
    if (ads->IsRewardReady())
        ads->ShowReward();
    else
        ads->LoadCheck();
}

bool AdsMgr::ShowPopup() {
    AdmobAds* ads = m_admob.get();
    return ads && ads->ShowPopup();
}

void AdsMgr::LoadAds() { LoadCheck(); }

void AdsMgr::LoadCheck() {
    if (AdmobAds* ads = m_admob.get()) ads->LoadCheck();
}

bool AdsMgr::IsRewardReady() const {
    AdmobAds* ads = m_admob.get();
    return ads && ads->IsRewardReady();
}

bool AdsMgr::IsRewardLoading() const {
    const AdmobAds* ads = m_admob.get();
    return ads && ads->isLoadingReward();
}

bool AdsMgr::IsPopupReady() const {
    const AdmobAds* ads = m_admob.get();
    return ads && ads->isPopupReady();
}

bool AdsMgr::IsPopupLoading() const {
    const AdmobAds* ads = m_admob.get();
    return ads && ads->isLoadingPopup();
}

void AdsMgr::ShowBanner() {
    if (AdmobAds* ads = m_admob.get()) ads->ShowBanner();
}

void AdsMgr::HideBanner() {
    if (AdmobAds* ads = m_admob.get()) ads->HideBanner();
}

void AdsMgr::Reward() {
    if (rewardType != eREWARD_TYPE::gold) return;
    GameInfoMgr::Instance()->gameData.AddGold(static_cast<std::int64_t>(rewardValue));
    SaveRecord();
    ++m_rewardsPaid;
}

void AdsMgr::RewardEarnedFromNetwork(std::uint64_t showing) {
    // Nothing of the facade is touched here: this runs on the network's thread.
    engine::MainThreadTasks::Post([showing] {
        // Looked up when the task runs, not when it is posted, so a manager gone by then is not
        // touched.
        if (AdsMgr* mgr = existing()) mgr->PayShowing(showing);
    });
}

void AdsMgr::PayShowing(std::uint64_t showing) {
    // The insert fails for a known id, so showing 7 reported twice pays once.
    if (!m_paidShowings.insert(showing).second) return;
    Reward();
}

// An empty function brings back the default save through GameInfoMgr.
void AdsMgr::SetSaver(std::function<void()> saver) {
    std::lock_guard<std::mutex> lock(saverLock());
    saverSlot() = std::move(saver);
}

AdmobAds* AdsMgr::getAdmob() const { return m_admob.get(); }
