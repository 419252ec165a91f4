#include "services/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace adsdk {

namespace {

bool Later(const std::pair<std::int64_t, std::uint64_t>& a, const std::pair<std::int64_t, std::uint64_t>& b) {
    return a > b;
}

double Uniform(std::mt19937_64& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// What every simulated advert shares: where its events go and whether it still lives.
// Loads and showings carry a generation, so an event of a load that was superseded or of an
// advert destroyed since is dropped rather than raised.
enum class AdState : int { Idle, Loading, Loaded, Showing, Shown, Destroyed };

class SimAd {
public:
    explicit SimAd(std::weak_ptr<SimulatedAdNetwork> network) : network_(std::move(network)) {}

protected:
    std::shared_ptr<SimulatedAdNetwork> net() const { return network_.lock(); }
    AdState state() const { return static_cast<AdState>(state_.load()); }
    void setState(AdState s) { state_.store(static_cast<int>(s)); }
    bool isCurrent(std::uint64_t generation) const {
        return generation_.load() == generation && state() != AdState::Destroyed;
    }
    std::uint64_t nextGeneration() { return generation_.fetch_add(1) + 1; }

    std::weak_ptr<SimulatedAdNetwork> network_;
    std::atomic<int> state_{static_cast<int>(AdState::Idle)};
    std::atomic<std::uint64_t> generation_{0};
};

void Raise(const Event& e) {
    if (e) e();
}

// Schedules the end of a load: loaded, or failed (no fill or a network error).
template <class Ad>
void ScheduleLoad(const std::shared_ptr<Ad>& ad, SimulatedAdNetwork& net, std::uint64_t generation,
                  const Event& onLoaded, const Event& onFailed) {
    const SimulatedAdNetwork::Draw draw = net.DrawLoad();
    std::weak_ptr<Ad> weak = ad;
    net.Schedule(net.currentTick() + draw.latency, [weak, generation, fails = draw.fails, onLoaded, onFailed] {
        auto self = weak.lock();
        if (!self || !self->isCurrentLoad(generation)) return;
        self->finishLoad(!fails);
        Raise(fails ? onFailed : onLoaded);
    });
}

class SimInterstitial : public InterstitialAd, public SimAd, public std::enable_shared_from_this<SimInterstitial> {
public:
    SimInterstitial(std::weak_ptr<SimulatedAdNetwork> network, InterstitialEvents events)
        : SimAd(std::move(network)), events_(std::move(events)) {}

    void Load(const AdRequest&) override {
        auto n = net();
        if (!n || state() == AdState::Destroyed || state() == AdState::Showing) return;
        setState(AdState::Loading);
        n->Count(&SimulatedAdNetwork::Stats::interstitialLoads);
        ScheduleLoad(shared_from_this(), *n, nextGeneration(), events_.OnAdLoaded, events_.OnAdFailedToLoad);
    }
    bool IsLoaded() const override { return state() == AdState::Loaded; }
    void Show() override {
        auto n = net();
        if (!n || state() != AdState::Loaded) return;
        setState(AdState::Showing);
        n->Count(&SimulatedAdNetwork::Stats::shows);
        const std::uint64_t generation = generation_.load();
        std::weak_ptr<SimInterstitial> weak = shared_from_this();
        n->Schedule(n->currentTick() + 1, [weak, generation] {
            if (auto self = weak.lock(); self && self->isCurrent(generation)) Raise(self->events_.OnAdOpening);
        });
        AdShowing showing;
        showing.id = n->NextShowingId();
        showing.kind = AdKind::Interstitial;
        showing.durationTicks = n->options().interstitialTicks;
        showing.finish = [weak, generation, network = network_](bool) {
            auto self = weak.lock();
            auto n2 = network.lock();
            if (!self || !n2 || !self->isCurrent(generation) || self->state() != AdState::Showing) return;
            self->setState(AdState::Shown);
            n2->Schedule(n2->currentTick() + 1, [weak, generation] {
                if (auto s = weak.lock(); s && s->isCurrent(generation)) Raise(s->events_.OnAdClosed);
            });
        };
        n->Present(std::move(showing));
    }
    void Destroy() override { setState(AdState::Destroyed); }

    bool isCurrentLoad(std::uint64_t generation) const {
        return isCurrent(generation) && state() == AdState::Loading;
    }
    void finishLoad(bool ok) { setState(ok ? AdState::Loaded : AdState::Idle); }

private:
    InterstitialEvents events_;
};

class SimRewarded : public RewardedAd, public SimAd, public std::enable_shared_from_this<SimRewarded> {
public:
    SimRewarded(std::weak_ptr<SimulatedAdNetwork> network, RewardedEvents events)
        : SimAd(std::move(network)), events_(std::move(events)) {}

    void Load(const AdRequest&) override {
        auto n = net();
        if (!n || state() == AdState::Showing) return;
        setState(AdState::Loading);
        n->Count(&SimulatedAdNetwork::Stats::rewardedLoads);
        ScheduleLoad(shared_from_this(), *n, nextGeneration(), events_.OnAdLoaded, events_.OnAdFailedToLoad);
    }
    bool IsLoaded() const override { return state() == AdState::Loaded; }
    void Show() override {
        auto n = net();
        if (!n || state() != AdState::Loaded) return;
        const std::uint64_t generation = generation_.load();
        std::weak_ptr<SimRewarded> weak = shared_from_this();
        if (n->DrawShowFails()) {
            setState(AdState::Shown);
            n->Schedule(n->currentTick() + 1, [weak, generation] {
                if (auto self = weak.lock(); self && self->isCurrent(generation)) Raise(self->events_.OnAdFailedToShow);
            });
            return;
        }
        setState(AdState::Showing);
        n->Count(&SimulatedAdNetwork::Stats::shows);
        n->Schedule(n->currentTick() + 1, [weak, generation] {
            if (auto self = weak.lock(); self && self->isCurrent(generation)) Raise(self->events_.OnAdOpening);
        });
        AdShowing showing;
        showing.id = n->NextShowingId();
        showing.kind = AdKind::Rewarded;
        showing.durationTicks = n->options().rewardedTicks;
        showing.finish = [weak, generation, id = showing.id, network = network_](bool watchedToEnd) {
            auto self = weak.lock();
            auto n2 = network.lock();
            if (!self || !n2 || !self->isCurrent(generation) || self->state() != AdState::Showing) return;
            self->setState(AdState::Shown);
            if (watchedToEnd) n2->Count(&SimulatedAdNetwork::Stats::rewardsEarned);
            n2->Schedule(n2->currentTick() + 1, [weak, generation, id, watchedToEnd] {
                auto s = weak.lock();
                if (!s || !s->isCurrent(generation)) return;
                if (watchedToEnd && s->events_.OnUserEarnedReward)
                    s->events_.OnUserEarnedReward(id, RewardItem{"coins", 10.0});
                Raise(s->events_.OnAdClosed);
            });
        };
        n->Present(std::move(showing));
    }

    bool isCurrentLoad(std::uint64_t generation) const {
        return isCurrent(generation) && state() == AdState::Loading;
    }
    void finishLoad(bool ok) { setState(ok ? AdState::Loaded : AdState::Idle); }

private:
    RewardedEvents events_;
};

class SimBanner : public BannerView, public SimAd, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::weak_ptr<SimulatedAdNetwork> network, BannerEvents events)
        : SimAd(std::move(network)), events_(std::move(events)) {}

    void Load(const AdRequest&) override {
        auto n = net();
        if (!n || state() == AdState::Destroyed) return;
        setState(AdState::Loading);
        n->Count(&SimulatedAdNetwork::Stats::bannerLoads);
        ScheduleLoad(shared_from_this(), *n, nextGeneration(), events_.OnAdLoaded, events_.OnAdFailedToLoad);
    }
    void Destroy() override { setState(AdState::Destroyed); }
    bool isDestroyed() const override { return state() == AdState::Destroyed; }

    bool isCurrentLoad(std::uint64_t generation) const {
        return isCurrent(generation) && state() == AdState::Loading;
    }
    void finishLoad(bool ok) { setState(ok ? AdState::Loaded : AdState::Idle); }

private:
    BannerEvents events_;
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdOptions options)
    : options_(options), random_(options.seed), thread_([this] { ThreadMain(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() { Shutdown(); }

void SimulatedAdNetwork::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        pending_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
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

std::shared_ptr<AdNetwork> CurrentNetwork() {
    std::lock_guard<std::mutex> lock(installedLock());
    if (!installed()) installed() = std::make_shared<SimulatedAdNetwork>();
    return installed();
}

void InstallNetwork(std::shared_ptr<AdNetwork> network) {
    std::lock_guard<std::mutex> lock(installedLock());
    installed() = std::move(network);
}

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
auto Key(const std::int64_t due, const std::uint64_t order) { return std::make_pair(due, order); }
}  // namespace

void SimulatedAdNetwork::Schedule(std::int64_t due, std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        // Never the tick already reached: what is scheduled now is raised at the next tick
        // at the earliest, so the thread's work per tick is fixed when the tick begins.
        due = std::max(due, tick_ + 1);
        pending_.push_back(Pending{due, nextOrder_++, std::move(fn)});
        std::push_heap(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return Later(Key(a.due, a.order), Key(b.due, b.order));
        });
    }
    wake_.notify_one();
}

void SimulatedAdNetwork::AdvanceTo(std::int64_t tick) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (tick > tick_) tick_ = tick;
    wake_.notify_one();
    if (!options_.lockstep) return;
    idle_.wait(lock, [this] {
        return stopping_ || (!busy_ && (pending_.empty() || pending_.front().due > tick_));
    });
}

void SimulatedAdNetwork::OnGameTick() { AdvanceTo(currentTick() + 1); }

std::int64_t SimulatedAdNetwork::currentTick() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tick_;
}

void SimulatedAdNetwork::ThreadMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!pending_.empty() && pending_.front().due <= tick_); });
        if (stopping_) return;
        std::pop_heap(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return Later(Key(a.due, a.order), Key(b.due, b.order));
        });
        std::function<void()> fn = std::move(pending_.back().fn);
        pending_.pop_back();
        busy_ = true;
        lock.unlock();
        fn();  // the game's handlers run here, on this thread, with no lock of ours held
        fn = nullptr;
        lock.lock();
        busy_ = false;
        if (pending_.empty() || pending_.front().due > tick_) idle_.notify_all();
    }
}

void SimulatedAdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    std::lock_guard<std::mutex> lock(mutex_);
    presenter_ = std::move(presenter);
}

void SimulatedAdNetwork::Present(AdShowing showing) {
    std::shared_ptr<AdPresenter> presenter;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        presenter = presenter_;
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
    std::lock_guard<std::mutex> lock(mutex_);
    Draw d;
    const bool error = Uniform(random_) < options_.loadFailRate;
    const bool noFill = Uniform(random_) >= options_.fillRate;
    d.fails = error || noFill;
    const int lo = std::max(1, options_.minLatencyTicks);
    const int hi = std::max(lo, options_.maxLatencyTicks);
    d.latency = std::uniform_int_distribution<int>(lo, hi)(random_);
    return d;
}

bool SimulatedAdNetwork::DrawShowFails() {
    std::lock_guard<std::mutex> lock(mutex_);
    return Uniform(random_) < options_.showFailRate;
}

bool SimulatedAdNetwork::DrawEarlyClose() {
    std::lock_guard<std::mutex> lock(mutex_);
    return Uniform(random_) < options_.earlyCloseRate;
}

std::uint64_t SimulatedAdNetwork::NextShowingId() {
    std::lock_guard<std::mutex> lock(mutex_);
    return nextShowing_++;
}

void SimulatedAdNetwork::Count(int Stats::*field) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++(stats_.*field);
}

bool SimulatedAdNetwork::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty() && !busy_;
}

SimulatedAdNetwork::Stats SimulatedAdNetwork::stats() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
}

}  // namespace adsdk
