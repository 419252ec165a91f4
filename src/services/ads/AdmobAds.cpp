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

namespace {

// The handlers of one advert object: each moves a flag of `busy`, but only while that object
// is still the current one (a replaced object's late events change nothing).
struct FlagSetter {
    std::shared_ptr<void> owner;  // keeps `busy` alive for as long as a handler may run
    AdmobAds::BusyFlags* busy;
    std::uint64_t generation;

    adsdk::Event Set(std::atomic<bool> AdmobAds::BusyFlags::*flag, bool value) const {
        return [owner = owner, busy = busy, generation = generation, flag, value] {
            if (busy->generation.load() == generation) (busy->*flag).store(value);
        };
    }
    adsdk::Event Loaded() const { return Set(&AdmobAds::BusyFlags::inFlight, false); }
    adsdk::Event Opened() const { return Set(&AdmobAds::BusyFlags::showing, true); }
    adsdk::Event Ended() const { return Set(&AdmobAds::BusyFlags::showing, false); }
};

}  // namespace

void AdmobAds::RequestInterstitial() {
    if (!m_network || m_shared->popup.busy()) return;
    m_shared->popup.inFlight.store(true);
    if (m_popup) m_popup->Destroy();
    const FlagSetter flags{m_shared, &m_shared->popup, ++m_shared->popup.generation};
    adsdk::InterstitialEvents events;
    events.OnAdLoaded = flags.Loaded();
    events.OnAdFailedToLoad = flags.Loaded();
    events.OnAdOpening = flags.Opened();
    events.OnAdClosed = flags.Ended();
    events.OnAdLeavingApplication = flags.Ended();
    m_popup = m_network->CreateInterstitial(InterstitialId, std::move(events));
    m_popup->Load(CreateAdRequest());
}

void AdmobAds::CreateAndLoadRewardedAd() {
    // One rewarded request at a time: a second one in flight (or while a video shows) would
    // only replace the first, and a replaced video on screen could no longer pay.
    if (!m_network || m_shared->reward.busy()) return;
    m_shared->reward.inFlight.store(true);
    const FlagSetter flags{m_shared, &m_shared->reward, ++m_shared->reward.generation};
    adsdk::RewardedEvents events;
    events.OnAdLoaded = flags.Loaded();
    events.OnAdFailedToLoad = flags.Loaded();
    events.OnAdFailedToShow = flags.Ended();
    events.OnAdOpening = flags.Opened();
    events.OnAdClosed = flags.Ended();
    // The network's own type and amount are ignored: the game pays what it asked for.
    events.OnUserEarnedReward = [ended = flags.Ended()](std::uint64_t showing, const adsdk::RewardItem&) {
        AdsMgr::RewardEarnedFromNetwork(showing);
        ended();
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
        m_shared->popup.showing.store(true);
        m_popup->Show();
        return true;
    }
    RequestInterstitial();
    return false;
}

bool AdmobAds::IsRewardReady() { return m_reward && m_reward->IsLoaded(); }

bool AdmobAds::ShowReward() {
    if (m_reward && m_reward->IsLoaded()) {
        m_shared->reward.showing.store(true);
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
