#pragma once
// The advert facade the rest of the game calls.
//
//   AdsMgr::Instance()->Init();                                   // once, at start-up
//   AdsMgr::Instance()->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
//   if (AdsMgr::Instance()->ShowPopup()) payInterstitialBonus();
//
// The network reports an earned reward from its own thread. The facade never pays there: it
// hands the payment to the engine's main-thread queue, which runs it between frames' phases
// on the main thread, so the progress record is only ever touched by the main thread. Each
// showing pays at most once, whatever the network repeats.
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "engine/core/Object.h"
#include "framework/PersistentManager.h"

class AdmobAds;

class AdsMgr : public PersistentManager<AdsMgr> {
public:
    enum class eREWARD_TYPE : std::int32_t { heart = 0, cat = 1, rareUp = 2, stren_rate_up = 3, gold = 4 };

    static constexpr const char* kObjectName = "AdsMgr";

    eREWARD_TYPE rewardType = eREWARD_TYPE::gold;
    std::int32_t rewardValue = 0;
    std::int32_t rewardValue_1 = 0;

    void Awake() override;

    void Init();
    // Remembers what the next earned reward pays, then shows a ready video or starts loading one.
    void ShowReward(eREWARD_TYPE _type, std::int32_t _value_1, std::int32_t _value_2);
    virtual bool ShowPopup();
    virtual void LoadAds();
    void LoadCheck();
    // What the menus show on their advert buttons: a video or an interstitial ready to show
    // at once, and whether one is on its way (a request in flight, or one showing).
    bool IsRewardReady() const;
    bool IsRewardLoading() const;
    bool IsPopupReady() const;
    bool IsPopupLoading() const;
    void ShowBanner();
    void HideBanner();
    // Pays the stored reward into the progress record and saves it. Main thread only.
    void Reward();

    // Safe from any thread (the network's): queues the payment of showing `showing` for the
    // main thread, where the live facade pays it. A second report of one showing pays nothing.
    static void RewardEarnedFromNetwork(std::uint64_t showing);

    // What a payment does after AddGold; the default saves the progress record. Tests wrap it
    // to count saves. An empty function restores the default.
    static void SetSaver(std::function<void()> saver);

    AdmobAds* getAdmob() const;
    // Rewards paid since the process started (main thread).
    std::int64_t getRewardsPaid() const { return m_rewardsPaid; }

private:
    void PayShowing(std::uint64_t showing);

    engine::Ref<AdmobAds> m_admob;
    std::unordered_set<std::uint64_t> m_paidShowings;
    std::int64_t m_rewardsPaid = 0;
};
