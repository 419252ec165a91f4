#include "services/ads/AdmobAds.h"

#include "services/ServiceSettings.h"
#include "services/ads/AdsMgr.h"

void AdmobAds::Awake() {
    const auto& settings = services::ServiceSettings::Current();
    appId = settings.adAppId;
    rewardId = settings.adRewardId;
    InterstitialId = settings.adInterstitialId;
    banner = settings.adBannerId;
}

void AdmobAds::OnDestroy() {
    // Adverts that outlive us must not reach our flags: their handlers hold only the
    // shared state, and a destroyed banner raises nothing.
    if (bannerView) bannerView->Destroy();
    if (m_popup) m_popup->Destroy();
}

void AdmobAds::Update() {
    if (m_network) m_network->OnGameTick();
}

void AdmobAds::Init() {
    if (m_network) return;
    m_network = adsdk::CurrentNetwork();
    m_network->Initialize(appId);
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

adsdk::AdRequest AdmobAds::CreateAdRequest() { return adsdk::AdRequest{{"game"}}; }

void AdmobAds::RequestInterstitial() {
    if (!m_network || m_shared->loadingPopup.load()) return;
    m_shared->loadingPopup.store(true);
    if (m_popup) m_popup->Destroy();
    const std::uint64_t generation = ++m_shared->popupGeneration;
    const std::shared_ptr<Shared> shared = m_shared;
    // Only the current interstitial's events move the flag: a replaced one is destroyed and
    // silent, and the generation check covers an event already on its way.
    auto set = [shared, generation](bool loading) {
        return [shared, generation, loading] {
            if (shared->popupGeneration.load() == generation) shared->loadingPopup.store(loading);
        };
    };
    adsdk::InterstitialEvents events;
    events.OnAdLoaded = set(false);
    events.OnAdFailedToLoad = set(false);
    events.OnAdOpening = set(true);
    events.OnAdClosed = set(false);
    events.OnAdLeavingApplication = set(false);
    m_popup = m_network->CreateInterstitial(InterstitialId, std::move(events));
    m_popup->Load(CreateAdRequest());
}

void AdmobAds::CreateAndLoadRewardedAd() {
    // One rewarded request at a time: a second one in flight (or while a video shows) would
    // only replace the first and waste its fill.
    if (!m_network || m_shared->loadingReward.load()) return;
    m_shared->loadingReward.store(true);
    const std::uint64_t generation = ++m_shared->rewardGeneration;
    const std::shared_ptr<Shared> shared = m_shared;
    auto set = [shared, generation](bool loading) {
        return [shared, generation, loading] {
            if (shared->rewardGeneration.load() == generation) shared->loadingReward.store(loading);
        };
    };
    adsdk::RewardedEvents events;
    events.OnAdLoaded = set(false);
    events.OnAdFailedToLoad = set(false);
    events.OnAdFailedToShow = set(false);
    events.OnAdOpening = set(true);
    events.OnAdClosed = set(false);
    // The network's own type and amount are ignored: the game pays what it asked for.
    events.OnUserEarnedReward = [shared, generation](std::uint64_t showing, const adsdk::RewardItem&) {
        AdsMgr::RewardEarnedFromNetwork(showing);
        if (shared->rewardGeneration.load() == generation) shared->loadingReward.store(false);
    };
    m_reward = m_network->CreateRewarded(rewardId, std::move(events));
    m_reward->Load(adsdk::AdRequest{});
}

void AdmobAds::LoadCheck() {
    if (!m_reward || !m_reward->IsLoaded()) CreateAndLoadRewardedAd();
    if (!m_popup || !m_popup->IsLoaded()) RequestInterstitial();
}

bool AdmobAds::ShowPopup() {
    if (m_popup && m_popup->IsLoaded()) {
        // Showing counts as busy from this moment, not from the network's opening event a
        // tick later, so a second press meanwhile cannot start a request.
        m_shared->loadingPopup.store(true);
        m_popup->Show();
        return true;
    }
    RequestInterstitial();
    return false;
}

bool AdmobAds::IsRewardReady() { return m_reward && m_reward->IsLoaded(); }

bool AdmobAds::ShowReward() {
    if (m_reward && m_reward->IsLoaded()) {
        m_shared->loadingReward.store(true);
        m_reward->Show();
        return true;
    }
    CreateAndLoadRewardedAd();
    return false;
}

void AdmobAds::ShowBanner() {
    HideBanner();
    if (!m_network) return;
    // A banner's events carry nothing the game needs.
    bannerView = m_network->CreateBanner(banner, adsdk::AdSize::Banner(), adsdk::AdPosition::TopLeft, {});
    bannerView->Load(adsdk::AdRequest{});
}

void AdmobAds::HideBanner() {
    // Forgotten once destroyed, so a second hide does not destroy it again.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}
