#pragma once
// The advert layer over the network contract (AdSdk.h): one interstitial, one rewarded video
// and an optional banner. Handlers run on the network's thread and only set flags; the one
// that reports an earned reward hands it to AdsMgr, which pays it on the main thread.
#include <atomic>
#include <memory>
#include <string>

#include "services/ads/AdSdk.h"
#include "services/ads/Ads.h"

class AdmobAds : public Ads {
public:
    void Awake() override;
    void OnDestroy() override;

    void Init() override;
    void LoadCheck() override;
    bool ShowPopup() override;
    bool IsRewardReady() override;
    bool ShowReward() override;
    void ShowBanner() override;
    void HideBanner() override;

    bool isLoadingPopup() const { return m_isLoadingPopup.load(); }
    bool isLoadingReward() const { return m_isLoadingReward.load(); }
    bool hasBanner() const { return bannerView != nullptr; }

private:
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    static adsdk::AdRequest CreateAdRequest();

    std::shared_ptr<adsdk::AdNetwork> m_network;
    std::shared_ptr<adsdk::InterstitialAd> m_popup;
    std::shared_ptr<adsdk::RewardedAd> m_reward;
    std::shared_ptr<adsdk::BannerView> bannerView;
    std::atomic<bool> m_isLoadingPopup{false};
    std::atomic<bool> m_isLoadingReward{false};
    std::string appId;
    std::string rewardId;
    std::string InterstitialId;
    std::string banner;
};
