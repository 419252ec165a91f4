#pragma once
// Our own advert network: a stand-in with the contract of a real one (AdSdk.h), so every
// path of the advert layer runs on this machine. It serves house adverts with a seeded fill
// rate, a load latency, load and show failures, and a viewer who sometimes closes a rewarded
// video early. On the desktop its events are raised from its own thread, as a real network's
// are; in the browser they are raised on the game's thread (see raiseOnOwnThread).
//
// Its clock is the game's tick, not the wall clock: the game calls AdvanceTo(frame) once per
// tick, and an event due at tick N is raised when the game reaches N. In lock-step mode (the
// default) AdvanceTo returns only once every event due was raised, so the same seed and input
// give the same run with adverts in play. Free-running mode lets the network's thread race
// the game, as a real network would.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/AdSdk.h"

namespace adsdk {

#ifdef __EMSCRIPTEN__
// A page's main thread must never wait, and a wait for the network's thread is one.
inline constexpr bool kAdEventsOnOwnThread = false;
#else
inline constexpr bool kAdEventsOnOwnThread = true;
#endif

struct SimulatedAdOptions {
    std::uint64_t seed = 1;
    double fillRate = 0.9;          // chance that a load finds an advert
    double loadFailRate = 0.02;     // chance that a load fails outright (network error)
    double showFailRate = 0.02;     // chance that a rewarded video fails to show
    double earlyCloseRate = 0.15;   // chance that the simulated viewer closes a video early
    int minLatencyTicks = 30;       // load latency, uniform in [min, max]
    int maxLatencyTicks = 120;
    int interstitialTicks = 5 * 60; // how long a house advert runs
    int rewardedTicks = 15 * 60;
    bool lockstep = true;
    // Without a thread of its own the network raises what is due inside AdvanceTo, on the
    // caller's thread, in the same order at the same ticks; it is then always in lock-step.
    bool raiseOnOwnThread = kAdEventsOnOwnThread;
};

class SimulatedAdNetwork : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    explicit SimulatedAdNetwork(SimulatedAdOptions options = {});
    ~SimulatedAdNetwork() override;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId,
                                                       InterstitialEvents events) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId, RewardedEvents events) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                                             BannerEvents events) override;

    // Main thread, once per game tick: AdvanceTo(currentTick() + 1).
    void OnGameTick() override;
    void AdvanceTo(std::int64_t tick);
    std::int64_t currentTick() const;

    // Who draws a showing advert. With none, the simulated viewer watches it: it closes at
    // the end, or early with the seeded chance.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);

    // Raises `fn` at tick `due`, where the network raises its events (tests, and the adverts).
    void Schedule(std::int64_t due, std::function<void()> fn);

    struct Stats {
        int initialised = 0;
        int interstitialLoads = 0;
        int rewardedLoads = 0;
        int bannerLoads = 0;
        int shows = 0;
        int rewardsEarned = 0;
    };
    Stats stats() const;
    // Nothing scheduled and nothing being raised.
    bool idle() const;
    const SimulatedAdOptions& options() const { return m_options; }
    // Where the draws stand: part of the game's state, as the next advert depends on it.
    engine::RandomSource::State randomState() const;

    // Stops the thread; events not yet raised are dropped. Also done by the destructor.
    void Shutdown();

    // Plumbing for the advert objects (SimulatedAdNetwork.cpp).
    struct Draw {
        bool fails = false;
        int latency = 0;
    };
    Draw DrawLoad();
    bool DrawShowFails();
    bool DrawEarlyClose();
    std::uint64_t NextShowingId();
    void Present(AdShowing showing);
    void Count(int Stats::*field);

private:
    struct Pending {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    // The clock and the queue the thread works from, owned jointly by the network and its
    // thread: if a handler drops the last reference to the network while the thread runs it,
    // the network goes, and the thread still finds its queue to see that it must stop.
    struct Clock {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::vector<Pending> pending;  // a heap by (due, order)
        std::uint64_t nextOrder = 0;
        std::int64_t tick = 0;
        bool busy = false;
        bool stopping = false;
    };
    static void ThreadMain(const std::shared_ptr<Clock>& clock);
    static bool SomethingDue(const Clock& c);
    static void RaiseNext(Clock& c, std::unique_lock<std::mutex>& lock);
    static void RaiseDueHere(Clock& c, std::unique_lock<std::mutex>& lock);

    SimulatedAdOptions m_options;
    std::shared_ptr<Clock> m_clock = std::make_shared<Clock>();
    mutable std::mutex m_mutex;  // the draws, the counts and the presenter
    // The game's own generator and mapping, so a seed shows the same adverts with every
    // compiler and standard library.
    engine::RandomSource m_random;
    std::uint64_t m_nextShowing = 1;
    std::shared_ptr<AdPresenter> m_presenter;
    Stats m_stats;
    std::thread m_thread;  // none when the events are raised on the caller's thread
};

}  // namespace adsdk
