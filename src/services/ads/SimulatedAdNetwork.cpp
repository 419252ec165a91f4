#include "services/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace adsdk {

namespace {

// The standard heap functions keep the largest element in front, so ordering by greater-than puts
// the smallest pair, the next event, there instead.
bool Later(const std::pair<std::int64_t, std::uint64_t>& a, const std::pair<std::int64_t, std::uint64_t>& b) {
    return a > b;
}

// Uniform in [0, 1) from the top 24 bits: a rate of 1 always happens and a rate of 0 never does.
double Chance(engine::RandomSource& random) {
    return static_cast<double>(random.nextU32() >> 8) * 0x1p-24;
}

// A handler the game left empty is skipped; calling an empty std::function would throw.
void Raise(const Event& e) {
    if (e) e();
}

// What every simulated advert shares: its state, and a generation that each load bumps, so an
// event of a superseded load, or of an advert destroyed since, is dropped rather than raised.
enum class AdState : int { Idle, Loading, Loaded, Showing, Shown, Destroyed };

class SimAd : public std::enable_shared_from_this<SimAd> {
public:
    explicit SimAd(std::weak_ptr<SimulatedAdNetwork> network) : m_network(std::move(network)) {}
    virtual ~SimAd() = default;

protected:
    AdState state() const { return static_cast<AdState>(m_state.load()); }
    void setState(AdState s) { m_state.store(static_cast<int>(s)); }
    bool isCurrent(std::uint64_t generation) const {
        return m_generation.load() == generation && state() != AdState::Destroyed;
    }

    // Raises `fn` `ticks` from now, if this advert is still the same then.
    void After(SimulatedAdNetwork& n, int ticks, std::function<void()> fn) {
        std::weak_ptr<SimAd> weak = weak_from_this();
        n.Schedule(n.currentTick() + ticks, [weak, generation = m_generation.load(), fn = std::move(fn)] {
            if (auto self = weak.lock(); self && self->isCurrent(generation)) fn();
        });
    }

    // A load ends in loaded or failed (no fill or a network error) after the drawn latency.
    void StartLoad(int SimulatedAdNetwork::Stats::*counter, Event onLoaded, Event onFailed) {
        auto n = m_network.lock();
        if (!n || state() == AdState::Destroyed || state() == AdState::Showing) return;
        setState(AdState::Loading);
        m_generation.fetch_add(1);
        n->Count(counter);
        const SimulatedAdNetwork::Draw draw = n->DrawLoad();
        After(*n, draw.latency, [this, fails = draw.fails, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
            if (state() != AdState::Loading) return;
            setState(fails ? AdState::Idle : AdState::Loaded);
            Raise(fails ? onFailed : onLoaded);
        });
    }

    // Puts a loaded advert on screen. `onEnd` is raised by the network the tick after the
    // player closed it, with the showing's id and whether it was watched to the end.
    void BeginShowing(AdKind kind, int ticks, Event onOpening, std::function<void(std::uint64_t, bool)> onEnd) {
        auto n = m_network.lock();
        if (!n) return;
        setState(AdState::Showing);
        n->Count(&SimulatedAdNetwork::Stats::shows);
        After(*n, 1, std::move(onOpening));
        AdShowing showing;
        showing.id = n->NextShowingId();
        showing.kind = kind;
        showing.durationTicks = ticks;
        std::weak_ptr<SimAd> weak = weak_from_this();
        showing.finish = [weak, generation = m_generation.load(), id = showing.id, kind,
                          onEnd = std::move(onEnd)](bool watchedToEnd) {
            auto self = weak.lock();
            auto net = self ? self->m_network.lock() : nullptr;
            if (!net || !self->isCurrent(generation) || self->state() != AdState::Showing) return;
            self->setState(AdState::Shown);
            if (watchedToEnd && kind == AdKind::Rewarded) net->Count(&SimulatedAdNetwork::Stats::rewardsEarned);
            self->After(*net, 1, [onEnd, id, watchedToEnd] { onEnd(id, watchedToEnd); });
        };
        n->Present(std::move(showing));
    }

    std::weak_ptr<SimulatedAdNetwork> m_network;

private:
    std::atomic<int> m_state{static_cast<int>(AdState::Idle)};
    std::atomic<std::uint64_t> m_generation{0};
};

class SimInterstitial : public InterstitialAd, public SimAd {
public:
    SimInterstitial(std::weak_ptr<SimulatedAdNetwork> network, InterstitialEvents events)
        : SimAd(std::move(network)), m_events(std::move(events)) {}

    void Load(const AdRequest&) override {
        StartLoad(&SimulatedAdNetwork::Stats::interstitialLoads, m_events.OnAdLoaded, m_events.OnAdFailedToLoad);
    }
    bool IsLoaded() const override { return state() == AdState::Loaded; }
    void Show() override {
        auto n = m_network.lock();
        if (!n || state() != AdState::Loaded) return;
        BeginShowing(AdKind::Interstitial, n->options().interstitialTicks, m_events.OnAdOpening,
                     [closed = m_events.OnAdClosed](std::uint64_t, bool) { Raise(closed); });
    }
    void Destroy() override { setState(AdState::Destroyed); }

private:
    InterstitialEvents m_events;
};

class SimRewarded : public RewardedAd, public SimAd {
public:
    SimRewarded(std::weak_ptr<SimulatedAdNetwork> network, RewardedEvents events)
        : SimAd(std::move(network)), m_events(std::move(events)) {}

    void Load(const AdRequest&) override {
        StartLoad(&SimulatedAdNetwork::Stats::rewardedLoads, m_events.OnAdLoaded, m_events.OnAdFailedToLoad);
    }
    bool IsLoaded() const override { return state() == AdState::Loaded; }
    void Show() override {
        auto n = m_network.lock();
        if (!n || state() != AdState::Loaded) return;
        if (n->DrawShowFails()) {
            setState(AdState::Shown);
            After(*n, 1, m_events.OnAdFailedToShow);
            return;
        }
        BeginShowing(AdKind::Rewarded, n->options().rewardedTicks, m_events.OnAdOpening,
                     [events = m_events](std::uint64_t id, bool watchedToEnd) {
                         // What the network says it is worth; the game pays its own amount.
                         if (watchedToEnd && events.OnUserEarnedReward)
                             events.OnUserEarnedReward(id, RewardItem{"coins", 10.0});
                         Raise(events.OnAdClosed);
                     });
    }

private:
    RewardedEvents m_events;
};

class SimBanner : public BannerView, public SimAd {
public:
    SimBanner(std::weak_ptr<SimulatedAdNetwork> network, BannerEvents events)
        : SimAd(std::move(network)), m_events(std::move(events)) {}

    void Load(const AdRequest&) override {
        StartLoad(&SimulatedAdNetwork::Stats::bannerLoads, m_events.OnAdLoaded, m_events.OnAdFailedToLoad);
    }
    void Destroy() override { setState(AdState::Destroyed); }
    bool isDestroyed() const override { return state() == AdState::Destroyed; }

private:
    BannerEvents m_events;
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdOptions options)
    : m_options(options), m_random(options.seed) {
    if (m_options.raiseOnOwnThread) m_thread = std::thread([clock = m_clock] { ThreadMain(clock); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() { Shutdown(); }

void SimulatedAdNetwork::Shutdown() {
    std::vector<Pending> dropped;
    {
        std::lock_guard<std::mutex> lock(m_clock->mutex);
        if (m_clock->stopping) return;
        m_clock->stopping = true;
        dropped.swap(m_clock->pending);
    }
    m_clock->wake.notify_all();
    m_clock->idle.notify_all();
    if (m_thread.joinable()) {
        // Run down from one of our own handlers: the thread finishes that handler and stops.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void SimulatedAdNetwork::Initialize(const std::string&) { Count(&Stats::initialised); }

namespace {
std::mutex& installedLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<AdNetwork>& installed() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

// The lock covers both the test and the creation, so two first callers get the same network. After
// InstallNetwork(nullptr) the next call here builds a new simulated one.
std::shared_ptr<AdNetwork> CurrentNetwork() {
    std::lock_guard<std::mutex> lock(installedLock());
    if (!installed()) installed() = std::make_shared<SimulatedAdNetwork>();
    return installed();
}

std::shared_ptr<AdNetwork> InstalledNetwork() {
    std::lock_guard<std::mutex> lock(installedLock());
    return installed();
}

void InstallNetwork(std::shared_ptr<AdNetwork> network) {
    std::lock_guard<std::mutex> lock(installedLock());
    installed() = std::move(network);
}

// The network must itself be held by a shared_ptr. Otherwise weak_from_this() is empty and the
// advert ignores every Load and Show.
std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string&, InterstitialEvents events) {
    return std::make_shared<SimInterstitial>(weak_from_this(), std::move(events));
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewarded(const std::string&, RewardedEvents events) {
    return std::make_shared<SimRewarded>(weak_from_this(), std::move(events));
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string&, AdSize, AdPosition,
                                                             BannerEvents events) {
    return std::make_shared<SimBanner>(weak_from_this(), std::move(events));
}

namespace {
// Events of one tick run in the order they were scheduled: (5, 2) comes before (5, 3), and both
// before (6, 1).
auto Key(const std::int64_t due, const std::uint64_t order) { return std::make_pair(due, order); }
// A template because Pending is private to the network; the member functions that may name it
// supply the type.
template <class P>
bool LaterPending(const P& a, const P& b) {
    return Later(Key(a.due, a.order), Key(b.due, b.order));
}
}  // namespace

void SimulatedAdNetwork::Schedule(std::int64_t due, std::function<void()> fn) {
    Clock& c = *m_clock;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (c.stopping) return;
        // Never the tick already reached: what is scheduled now is raised at the next tick
        // at the earliest, so the thread's work per tick is fixed when the tick begins.
        due = std::max(due, c.tick + 1);
        c.pending.push_back(Pending{due, c.nextOrder++, std::move(fn)});
        std::push_heap(c.pending.begin(), c.pending.end(), LaterPending<Pending>);
    }
    c.wake.notify_one();
}

void SimulatedAdNetwork::AdvanceTo(std::int64_t tick) {
    // Our own hold on the clock: a handler raised meanwhile may drop the network itself.
    const std::shared_ptr<Clock> clock = m_clock;
    const bool lockstep = m_options.lockstep;
    const bool ownThread = m_options.raiseOnOwnThread;
    Clock& c = *clock;
    std::unique_lock<std::mutex> lock(c.mutex);
    if (tick > c.tick) c.tick = tick;
    if (!ownThread) {
        RaiseDueHere(c, lock);
        return;
    }
    const auto settled = [&c] { return c.stopping || (!c.busy && !SomethingDue(c)); };
    // Most ticks nothing is due: no wake-up, no hand-off, the game goes on at once.
    if (settled()) return;
    c.wake.notify_one();
    if (lockstep) c.idle.wait(lock, settled);
}

void SimulatedAdNetwork::OnGameTick() { AdvanceTo(currentTick() + 1); }

std::int64_t SimulatedAdNetwork::currentTick() const {
    std::lock_guard<std::mutex> lock(m_clock->mutex);
    return m_clock->tick;
}

bool SimulatedAdNetwork::SomethingDue(const Clock& c) {
    return !c.pending.empty() && c.pending.front().due <= c.tick;
}

// Takes the earliest event off the queue and raises it with no lock of ours held, as the
// game's handlers may schedule more, or drop the network.
void SimulatedAdNetwork::RaiseNext(Clock& c, std::unique_lock<std::mutex>& lock) {
    std::pop_heap(c.pending.begin(), c.pending.end(), LaterPending<Pending>);
    std::function<void()> fn = std::move(c.pending.back().fn);
    c.pending.pop_back();
    c.busy = true;
    lock.unlock();
    fn();
    fn = nullptr;
    lock.lock();
    c.busy = false;
}

void SimulatedAdNetwork::RaiseDueHere(Clock& c, std::unique_lock<std::mutex>& lock) {
    // A handler that moves the clock on leaves what falls due to the raising under way, so
    // the events still come one at a time, in order.
    if (c.busy) return;
    while (!c.stopping && SomethingDue(c)) RaiseNext(c, lock);
}

void SimulatedAdNetwork::ThreadMain(const std::shared_ptr<Clock>& clock) {
    Clock& c = *clock;
    std::unique_lock<std::mutex> lock(c.mutex);
    for (;;) {
        c.wake.wait(lock, [&c] { return c.stopping || SomethingDue(c); });
        if (c.stopping) return;
        RaiseNext(c, lock);
        if (!SomethingDue(c)) c.idle.notify_all();
    }
}

void SimulatedAdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_presenter = std::move(presenter);
}

void SimulatedAdNetwork::Present(AdShowing showing) {
    std::shared_ptr<AdPresenter> presenter;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        presenter = m_presenter;
    }
    if (presenter) {
        presenter->Present(std::move(showing));
        return;
    }
    // No view: the simulated viewer watches to the end, or gives up a video part-way.
    const bool early = showing.kind == AdKind::Rewarded && DrawEarlyClose();
    const int watched = early ? std::max(1, showing.durationTicks / 3) : showing.durationTicks;
    Schedule(currentTick() + watched, [finish = std::move(showing.finish), early] { finish(!early); });
}

SimulatedAdNetwork::Draw SimulatedAdNetwork::DrawLoad() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Draw d;
    const bool error = Chance(m_random) < m_options.loadFailRate;
    const bool noFill = Chance(m_random) >= m_options.fillRate;
    d.fails = error || noFill;
    const int lo = std::max(1, m_options.minLatencyTicks);
    const int hi = std::max(lo, m_options.maxLatencyTicks);
    d.latency = m_random.Range(lo, hi + 1);
    return d;
}

bool SimulatedAdNetwork::DrawShowFails() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Chance(m_random) < m_options.showFailRate;
}

bool SimulatedAdNetwork::DrawEarlyClose() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Chance(m_random) < m_options.earlyCloseRate;
}

engine::RandomSource::State SimulatedAdNetwork::randomState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_random.state();
}

std::uint64_t SimulatedAdNetwork::NextShowingId() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nextShowing++;
}

void SimulatedAdNetwork::Count(int Stats::*field) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++(m_stats.*field);
}

bool SimulatedAdNetwork::idle() const {
    std::lock_guard<std::mutex> lock(m_clock->mutex);
    return m_clock->pending.empty() && !m_clock->busy;
}

SimulatedAdNetwork::Stats SimulatedAdNetwork::stats() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stats;
}

}  // namespace adsdk
