#pragma once
// The advert layer over the network contract (AdSdk.h): one interstitial, one rewarded video
// and an optional banner. Handlers run on the network's thread and only set flags; the one
// that reports an earned reward hands it to AdsMgr, which pays it on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "services/ads/AdSdk.h"
#include "services/ads/Ads.h"

class AdmobAds : public Ads {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init() override;
    void LoadCheck() override;
    bool ShowPopup() override;
    bool IsRewardReady() override;
    bool ShowReward() override;
    void ShowBanner() override;
    void HideBanner() override;

    // True while an interstitial request is in flight or one shows.
    bool isLoadingPopup() const { return m_shared->popup.busy(); }
    // True while a rewarded request is in flight or a video shows.
    bool isLoadingReward() const { return m_shared->reward.busy(); }
    bool isPopupReady() const { return m_popup && m_popup->IsLoaded(); }
    bool hasBanner() const { return bannerView != nullptr; }

    // "Loading" is two facts kept apart: a request in flight, and an advert showing. The
    // network may report a load a moment after the advert already reads as loaded; kept as
    // one flag, that late report would clear a showing the game has just started, and the
    // next check would replace the advert on screen.
    struct BusyFlags {
        std::atomic<bool> inFlight{false};
        std::atomic<bool> showing{false};
        std::atomic<std::uint64_t> generation{0};
        bool busy() const { return inFlight.load() || showing.load(); }
    };
    struct Shared {
        BusyFlags popup;
        BusyFlags reward;
    };

private:
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    static adsdk::AdRequest CreateAdRequest();

    std::shared_ptr<adsdk::AdNetwork> m_network;
    std::shared_ptr<adsdk::InterstitialAd> m_popup;
    std::shared_ptr<adsdk::RewardedAd> m_reward;
    std::shared_ptr<adsdk::BannerView> bannerView;
    // What the network's thread may touch: shared with the handlers, so it outlives us
    // if an event is still on its way when we go.
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::string appId;
    std::string rewardId;
    std::string InterstitialId;
    std::string banner;
};
