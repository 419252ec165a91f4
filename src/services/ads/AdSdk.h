#pragma once
// The contract of an advert network, as the game uses it: initialise once, then create, load
// and show interstitials, rewarded videos and banners, and hear back through their events.
//
// Events arrive on the network's own thread, never on the game's main thread. A handler
// set is fixed when its advert object is created, so nothing is rebound while the network
// may be calling it. The network promises: IsLoaded() is true only for an advert that has
// finished loading and has not been shown yet; a showing earns its reward at most once;
// every load ends in exactly one loaded or failed-to-load event.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace adsdk {

struct AdRequest {
    std::vector<std::string> keywords;
};

// What the network says a rewarded video is worth; the game pays its own amount instead.
struct RewardItem {
    std::string type;
    double amount = 0.0;
};

struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return AdSize{320, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

using Event = std::function<void()>;

struct InterstitialEvents {
    Event OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
};

struct RewardedEvents {
    Event OnAdLoaded, OnAdFailedToLoad, OnAdFailedToShow, OnAdOpening, OnAdClosed;
    // The showing's id lets the game pay each showing once, whatever else arrives.
    std::function<void(std::uint64_t showing, const RewardItem&)> OnUserEarnedReward;
};

struct BannerEvents {
    Event OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Idempotent; a destroyed advert raises no further events.
    virtual void Destroy() = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    // Idempotent; a destroyed banner raises no further events.
    virtual void Destroy() = 0;
    virtual bool isDestroyed() const = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId,
                                                               InterstitialEvents events) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId, RewardedEvents events) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                                                     BannerEvents events) = 0;
    // Once per game tick, on the main thread: a network whose clock is the game's own counts
    // here. Others ignore it.
    virtual void OnGameTick() {}
};

// The network the game's adverts go through. Until one is installed, the first call creates
// the simulated network with its default options.
std::shared_ptr<AdNetwork> CurrentNetwork();
// The network installed, or nullptr; unlike CurrentNetwork it never creates one.
std::shared_ptr<AdNetwork> InstalledNetwork();
// Installs `network` for every later advert (nullptr: back to the default on next use).
void InstallNetwork(std::shared_ptr<AdNetwork> network);

}  // namespace adsdk
