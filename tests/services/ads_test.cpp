// The advert facade over the simulated network: what a rewarded video pays and when, what an
// interstitial returns, and that requests are never doubled.
#include <memory>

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
// threads do: the network's clock is the game's.
TEST_F(AdsTest, SameSeedSameAdverts) {
    auto play = [this](std::uint64_t seed) {
        record().Init();
        engine::World::Get().Reset();
        SimulatedAdOptions o;  // the game's own odds: fills, failures and early closes all happen
        o.seed = seed;
        o.rewardedTicks = 30;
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
    const std::string first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
    EXPECT_NE(first.find("gold="), std::string::npos);
    EXPECT_NE(first.substr(first.find("gold=")), "gold=0") << "some rewards were earned";
}

TEST(SimulatedAdNetworkTest, AHandlerMayDropTheLastReferenceToTheNetwork) {
    auto network = std::make_shared<SimulatedAdNetwork>(Reliable());
    SimulatedAdNetwork* raw = network.get();
    bool ran = false;
    raw->Schedule(1, [keep = network, &ran]() mutable {
        ran = true;
        keep.reset();  // the network goes, on its own thread, from inside its own handler
    });
    network.reset();
    raw->AdvanceTo(1);
    EXPECT_TRUE(ran);
}

}  // namespace
