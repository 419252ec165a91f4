// The advert facade over the simulated network: what a rewarded video pays and when, what an
// interstitial returns, and that requests are never doubled.
#include <memory>
#include <string>
#include <thread>

#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ServicesFixture.h"

namespace {

using adsdk::SimulatedAdNetwork;
using adsdk::SimulatedAdOptions;
using Type = AdsMgr::eREWARD_TYPE;

// Every load fills after a tick, nothing fails, and the simulated viewer (no view installed)
// watches adverts of a few ticks to the end unless a test says otherwise.
SimulatedAdOptions Reliable() {
    SimulatedAdOptions o;
    o.fillRate = 1.0;
    o.loadFailRate = 0.0;
    o.showFailRate = 0.0;
    o.earlyCloseRate = 0.0;
    o.minLatencyTicks = o.maxLatencyTicks = 1;
    o.interstitialTicks = 3;
    o.rewardedTicks = 3;
    return o;
}

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AdsMgr::SetSaver([this] {
            ++saves;
            record().Save();
        });
    }
    void TearDown() override {
        ServicesTest::TearDown();
        adsdk::InstallNetwork(nullptr);
        network.reset();
    }
    // Installs the network and starts the adverts, as the intro does.
    AdsMgr* Start(SimulatedAdOptions options = Reliable()) {
        network = std::make_shared<SimulatedAdNetwork>(options);
        adsdk::InstallNetwork(network);
        AdsMgr* ads = AdsMgr::Instance();
        ads->Init();
        return ads;
    }
    static AdmobAds& admob() { return *AdsMgr::Instance()->getAdmob(); }

    std::shared_ptr<SimulatedAdNetwork> network;
    int saves = 0;
};

TEST_F(AdsTest, WatchedRewardPaysTheRequestedGoldOnceWithOneSave) {
    AdsMgr* ads = Start();
    Tick(3);
    ASSERT_TRUE(admob().IsRewardReady());
    ads->ShowReward(Type::gold, 300, 300);
    Tick(10);
    // The network said 10 coins; the game pays what it asked for.
    EXPECT_EQ(record().getGold(), 300);
    EXPECT_EQ(saves, 1);
    record().Init();
    record().Load();
    EXPECT_EQ(record().getGold(), 300) << "the payment reached the save file";
    Tick(30);
    EXPECT_EQ(saves, 1) << "nothing pays again later";
}

TEST_F(AdsTest, NoVideoReadyPaysNothingAndStartsOneRequest) {
    AdsMgr* ads = Start();
    const int before = network->stats().rewardedLoads;
    // The first load is still on its way: pressing again and again adds no request.
    ads->ShowReward(Type::gold, 300, 300);
    ads->ShowReward(Type::gold, 300, 300);
    ads->LoadCheck();
    EXPECT_EQ(network->stats().rewardedLoads, before);
    Tick(3);
    // Spend the video; then presses while none is ready start exactly one new request.
    ads->ShowReward(Type::gold, 300, 300);
    Tick(10);
    ASSERT_EQ(record().getGold(), 300);
    const int spent = network->stats().rewardedLoads;
    ads->ShowReward(Type::gold, 300, 300);
    ads->ShowReward(Type::gold, 300, 300);
    EXPECT_EQ(network->stats().rewardedLoads, spent + 1);
    EXPECT_EQ(record().getGold(), 300);
    EXPECT_EQ(saves, 1);
}

TEST_F(AdsTest, NoVideoReadyAlsoRequestsAnInterstitialWhenNoneIsLoadedOrOnItsWay) {
    SimulatedAdOptions o = Reliable();
    o.fillRate = 0.0;  // every load comes back empty
    AdsMgr* ads = Start(o);
    EXPECT_EQ(network->stats().interstitialLoads, 1);
    ads->ShowReward(Type::gold, 300, 300);
    EXPECT_EQ(network->stats().interstitialLoads, 1) << "the first is still in flight";
    Tick(3);
    ASSERT_FALSE(admob().isLoadingPopup());
    ads->ShowReward(Type::gold, 300, 300);
    EXPECT_EQ(network->stats().interstitialLoads, 2);
    EXPECT_EQ(record().getGold(), 0);
}

TEST_F(AdsTest, PopupShowsOnceAndRequestsAgainOnlyAfterClosing) {
    AdsMgr* ads = Start();
    Tick(3);
    const int loads = network->stats().interstitialLoads;
    EXPECT_TRUE(ads->ShowPopup());
    EXPECT_FALSE(ads->ShowPopup()) << "still showing";
    Tick(1);
    EXPECT_FALSE(ads->ShowPopup());
    EXPECT_EQ(network->stats().interstitialLoads, loads) << "no request while it shows";
    Tick(10);
    ASSERT_FALSE(admob().isLoadingPopup());
    EXPECT_FALSE(ads->ShowPopup()) << "the shown one is spent";
    EXPECT_EQ(network->stats().interstitialLoads, loads + 1);
    EXPECT_FALSE(ads->ShowPopup()) << "the new one is in flight";
    EXPECT_EQ(network->stats().interstitialLoads, loads + 1);
    Tick(3);
    EXPECT_TRUE(ads->ShowPopup());
}

TEST_F(AdsTest, WhatIsPaidDependsOnTheLastRequestAndHowTheShowingEnded) {
    struct Case {
        const char* name;
        Type type;
        double earlyClose, showFail;
        std::int64_t gold;
    };
    const Case cases[] = {
        {"gold watched", Type::gold, 0.0, 0.0, 120},
        {"heart watched", Type::heart, 0.0, 0.0, 0},
        {"closed early", Type::gold, 1.0, 0.0, 0},
        {"failed to show", Type::gold, 0.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().Init();
        engine::World::Get().Reset();
        SimulatedAdOptions o = Reliable();
        o.earlyCloseRate = c.earlyClose;
        o.showFailRate = c.showFail;
        AdsMgr* ads = Start(o);
        // A press with nothing ready stores what the next reward pays ...
        ads->ShowReward(Type::heart, 999, 0);
        Tick(3);
        // ... and the press that shows replaces it.
        ads->ShowReward(c.type, 120, 0);
        Tick(20);
        EXPECT_EQ(record().getGold(), c.gold);
        EXPECT_FALSE(admob().isLoadingReward()) << "the showing ended";
    }
}

TEST_F(AdsTest, BannerHiddenTwiceIsDestroyedOnce) {
    AdsMgr* ads = Start();
    ads->ShowBanner();
    EXPECT_TRUE(admob().hasBanner());
    ads->ShowBanner();  // replaces the first
    EXPECT_EQ(network->stats().bannerLoads, 2);
    ads->HideBanner();
    ads->HideBanner();
    EXPECT_FALSE(admob().hasBanner());
}

// The same seed and the same presses give the same adverts, tick for tick, whatever the
// threads do: the network's clock is the game's. Raised on the game's thread (the browser's
// way) they are the very same adverts.
TEST_F(AdsTest, SameSeedSameAdverts) {
    auto play = [this](std::uint64_t seed, bool ownThread) {
        record().Init();
        engine::World::Get().Reset();
        SimulatedAdOptions o;  // the game's own odds: fills, failures and early closes all happen
        o.seed = seed;
        o.rewardedTicks = 30;
        o.raiseOnOwnThread = ownThread;
        AdsMgr* ads = Start(o);
        std::string trace;
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame % 45 == 0) ads->ShowReward(Type::gold, 1, 0);
            if (frame % 70 == 0) trace += ads->ShowPopup() ? 'P' : 'p';
            Tick();
            trace += admob().IsRewardReady() ? 'R' : '.';
        }
        return trace + " gold=" + std::to_string(record().getGold());
    };
    const std::string first = play(7, true);
    EXPECT_EQ(play(7, true), first);
    EXPECT_EQ(play(7, false), first) << "raised on the game's thread";
    EXPECT_NE(play(8, true), first);
    EXPECT_NE(first.find("gold="), std::string::npos);
    EXPECT_NE(first.substr(first.find("gold=")), "gold=0") << "some rewards were earned";
}

// Events scheduled for one tick, for a tick already passed, and from inside a handler (which
// wait for the next tick) come in the same order at the same ticks on either thread; without
// a thread of its own the network raises them on the caller's.
TEST(SimulatedAdNetworkTest, EventsComeInOrderAtTheirTicksOnEitherThread) {
    const std::string expected = "1:a 1:b 2:c 3:d 3:e 3:late 4:inner 5:f";
    for (const bool ownThread : {true, false}) {
        SCOPED_TRACE(ownThread ? "own thread" : "caller's thread");
        SimulatedAdOptions o = Reliable();
        o.raiseOnOwnThread = ownThread;
        auto network = std::make_shared<SimulatedAdNetwork>(o);
        const std::thread::id caller = std::this_thread::get_id();
        std::string trace;
        int onCaller = 0;
        auto note = [&](const char* what) {
            return [&, what] {
                if (!trace.empty()) trace += ' ';
                trace.append(std::to_string(network->currentTick())).append(":").append(what);
                onCaller += std::this_thread::get_id() == caller;
            };
        };
        network->Schedule(3, note("d"));
        network->Schedule(1, note("a"));
        network->Schedule(2, note("c"));
        network->Schedule(1, note("b"));
        network->Schedule(3, [&, n = network.get()] {
            note("e")();
            n->Schedule(n->currentTick(), note("inner"));  // never the tick already reached
        });
        network->Schedule(5, note("f"));
        network->AdvanceTo(1);
        network->AdvanceTo(2);
        network->Schedule(1, note("late"));  // a tick gone by: the next one
        for (std::int64_t tick = 3; tick <= 6; ++tick) network->AdvanceTo(tick);
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(onCaller, ownThread ? 0 : 8);
        EXPECT_TRUE(network->idle());
        network->Shutdown();
    }
}

TEST(SimulatedAdNetworkTest, AHandlerMayDropTheLastReferenceToTheNetwork) {
    for (const bool ownThread : {true, false}) {
        SCOPED_TRACE(ownThread ? "own thread" : "caller's thread");
        SimulatedAdOptions o = Reliable();
        o.raiseOnOwnThread = ownThread;
        auto network = std::make_shared<SimulatedAdNetwork>(o);
        SimulatedAdNetwork* raw = network.get();
        bool ran = false, after = false;
        raw->Schedule(1, [keep = network, &ran]() mutable {
            ran = true;
            keep.reset();  // the network goes, from inside its own handler
        });
        raw->Schedule(1, [&after] { after = true; });
        network.reset();
        raw->AdvanceTo(1);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(after) << "what was still queued went with the network";
    }
}

}  // namespace
