// Rewards raised from the network's own thread, racing the main thread's frames: each showing
// pays exactly once, with exactly one save, and only on the main thread. Run under
// ThreadSanitizer too (see the README).
#include <atomic>
#include <memory>
#include <thread>

#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ServicesFixture.h"

namespace {

using adsdk::SimulatedAdNetwork;

TEST_F(ServicesTest, RewardsRaisedFromTheNetworkThreadArePaidOnceEachOnTheMainThread) {
    adsdk::SimulatedAdOptions o;
    o.lockstep = false;  // the thread runs free, as a real network's does
    o.fillRate = 1.0;
    o.loadFailRate = o.showFailRate = o.earlyCloseRate = 0.0;
    o.minLatencyTicks = o.maxLatencyTicks = 1;
    o.rewardedTicks = 1;
    auto network = std::make_shared<SimulatedAdNetwork>(o);
    adsdk::InstallNetwork(network);

    const std::thread::id mainThread = std::this_thread::get_id();
    int saves = 0;
    bool paidOffMain = false;
    AdsMgr::SetSaver([&] {
        ++saves;
        paidOffMain = paidOffMain || std::this_thread::get_id() != mainThread;
    });
    AdsMgr* ads = AdsMgr::Instance();
    ads->Init();

    // Besides the real showings, a burst of reports straight from the network's thread, each
    // of them twice, as a misbehaving network might send them.
    constexpr int kBurst = 400;
    constexpr std::uint64_t kBurstBase = 1'000'000;
    std::atomic<int> raised{0};
    for (int i = 0; i < kBurst; ++i) {
        network->Schedule(1 + i / 4, [&raised, id = kBurstBase + static_cast<std::uint64_t>(i)] {
            AdsMgr::RewardEarnedFromNetwork(id);
            AdsMgr::RewardEarnedFromNetwork(id);
            raised.fetch_add(1);
        });
    }

    // A player pressing the advert button every frame: it shows a ready video, or loads one.
    // The frames race the network's thread until enough videos were watched.
    constexpr int kWatched = 150;
    for (int frame = 0; frame < 500000 && network->stats().rewardsEarned < kWatched; ++frame) {
        ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 1, 0);
        Tick();
        std::this_thread::yield();
    }
    // Let the free-running thread finish what is due, then hand the last payments over.
    for (int spin = 0; spin < 200000; ++spin) {
        Tick();
        if (raised.load() == kBurst && network->idle() && engine::MainThreadTasks::pendingCount() == 0) break;
        std::this_thread::yield();
    }
    const int shown = network->stats().shows;
    const int earned = network->stats().rewardsEarned;
    EXPECT_GE(earned, kWatched);
    EXPECT_EQ(earned, shown) << "no video on screen was replaced before it paid";
    EXPECT_LE(earned, shown);
    EXPECT_EQ(raised.load(), kBurst);
    EXPECT_EQ(ads->getRewardsPaid(), earned + kBurst);
    EXPECT_EQ(record().getGold(), earned + kBurst);
    EXPECT_EQ(saves, earned + kBurst);
    EXPECT_FALSE(paidOffMain);

    AdsMgr::SetSaver({});
    engine::World::Get().Reset();
    adsdk::InstallNetwork(nullptr);
    network->Shutdown();
}

}  // namespace
