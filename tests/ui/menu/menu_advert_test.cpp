// The main menu's rewarded-advert button never eats a press: it says when no video is ready,
// stays, and keeps a press made meanwhile until the video has loaded.
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "engine/ui/Text.h"
#include "services/ads/AdSdk.h"
#include "services/ads/AdsMgr.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIAdsButton.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/PlayWidgets.h"

namespace {

// Rewarded videos that load only when the test says, and pay when it says they were watched.
// Interstitials never load. Events are raised at once, on the calling (main) thread.
class HeldRewardNetwork : public adsdk::AdNetwork {
public:
    int loads = 0;
    int shows = 0;

    // Ends the pending load: a video arrives, or the network has none.
    void Deliver(bool filled) {
        if (!m_last || !m_last->pending) return;
        m_last->pending = false;
        m_last->loaded = filled;
        if (auto& ev = filled ? m_last->events.OnAdLoaded : m_last->events.OnAdFailedToLoad) ev();
    }
    // The video on screen was watched to its end and closed.
    void Watched() {
        if (!m_last || !m_last->showing) return;
        m_last->showing = false;
        m_last->events.OnUserEarnedReward(static_cast<std::uint64_t>(shows), {});
        m_last->events.OnAdClosed();
    }

    void Initialize(const std::string&) override {}
    std::shared_ptr<adsdk::InterstitialAd> CreateInterstitial(const std::string&, adsdk::InterstitialEvents e) override {
        return std::make_shared<NoInterstitial>(std::move(e));
    }
    std::shared_ptr<adsdk::RewardedAd> CreateRewarded(const std::string&, adsdk::RewardedEvents e) override {
        m_last = std::make_shared<Rewarded>(*this, std::move(e));
        return m_last;
    }
    std::shared_ptr<adsdk::BannerView> CreateBanner(const std::string&, adsdk::AdSize, adsdk::AdPosition,
                                                    adsdk::BannerEvents) override {
        return nullptr;
    }

private:
    struct Rewarded : adsdk::RewardedAd {
        Rewarded(HeldRewardNetwork& n, adsdk::RewardedEvents e) : net(n), events(std::move(e)) {}
        HeldRewardNetwork& net;
        adsdk::RewardedEvents events;
        bool pending = false, loaded = false, showing = false;
        void Load(const adsdk::AdRequest&) override {
            ++net.loads;
            pending = true;
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            if (!loaded) return;
            loaded = false;
            showing = true;
            ++net.shows;
            events.OnAdOpening();
        }
    };
    struct NoInterstitial : adsdk::InterstitialAd {
        explicit NoInterstitial(adsdk::InterstitialEvents e) : events(std::move(e)) {}
        adsdk::InterstitialEvents events;
        void Load(const adsdk::AdRequest&) override { events.OnAdFailedToLoad(); }
        bool IsLoaded() const override { return false; }
        void Show() override {}
        void Destroy() override {}
    };
    std::shared_ptr<Rewarded> m_last;
};

class MenuAdvertTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        adsdk::InstallNetwork(network);
        AdsMgr::Instance()->Init();  // the intro's start-up: one video on its way
    }
    void TearDown() override {
        MenuTest::TearDown();
        adsdk::InstallNetwork(nullptr);
    }
    UIAdsButton& offer() { return *menu().adsOffer; }
    bool buttonShown() { return menu().btnAds->gameObject()->activeSelf(); }
    std::string caption() { return offer().caption->text(); }

    std::shared_ptr<HeldRewardNetwork> network = std::make_shared<HeldRewardNetwork>();
};

TEST_F(MenuAdvertTest, WithNoVideoReadyTheButtonSaysSoStaysAndKeepsThePress) {
    Build();
    ASSERT_TRUE(buttonShown());
    EXPECT_EQ(caption(), menu_texts::Get(menu_texts::kAdsLoading));
    Click(menu().btnAds);
    Tick();
    EXPECT_TRUE(buttonShown()) << "the press is not eaten";
    EXPECT_EQ(offer().state(), UIAdsButton::eSTATE::WAITING);
    EXPECT_EQ(menu().notice->lastText(), menu_texts::Get(menu_texts::kAdsStartsWhenLoaded));
    EXPECT_EQ(network->shows, 0);

    // The video arrives: the kept press starts it, with nothing more pressed.
    network->Deliver(true);
    Tick();
    EXPECT_EQ(network->shows, 1);
    EXPECT_FALSE(buttonShown());
    network->Watched();
    Tick(2);
    EXPECT_EQ(record().getGold(), 300);
    EXPECT_EQ(stored().getGold(), 300);
    EXPECT_EQ(network->shows, 1) << "one press, one video";

    // The next menu offers it again.
    engine::World::Get().Reset();
    Build();
    EXPECT_TRUE(buttonShown());
}

TEST_F(MenuAdvertTest, AVideoReadyShowsAtOnceAndTheOfferReadsAsOne) {
    network->Deliver(true);
    Build();
    EXPECT_EQ(offer().state(), UIAdsButton::eSTATE::READY);
    EXPECT_EQ(caption(), menu_texts::Get(menu_texts::kAdsReward));
    Click(menu().btnAds);
    EXPECT_EQ(network->shows, 1);
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(menu().notice->gameObject()->activeSelf());
}

// A kept press belongs to the bare menu: a player who has moved on to a shop is not thrown
// into a video; back on the menu, the button offers the video that has come meanwhile.
TEST_F(MenuAdvertTest, MovingOnForgetsAKeptPress) {
    Build();
    Click(menu().btnAds);
    Tick();
    menu().shopDlg->Open();
    Tick();
    network->Deliver(true);
    Tick(5);
    EXPECT_EQ(network->shows, 0);
    menu().shopDlg->Close();
    Tick();
    EXPECT_EQ(network->shows, 0);
    EXPECT_EQ(offer().state(), UIAdsButton::eSTATE::READY);
    EXPECT_EQ(caption(), menu_texts::Get(menu_texts::kAdsReward));
    Click(menu().btnAds);
    EXPECT_EQ(network->shows, 1);
}

// A load that finds nothing is tried again after a pause, never in a tight loop, until a video
// comes; the button says "loading" all the while.
TEST_F(MenuAdvertTest, AFailedLoadIsTriedAgainUntilAVideoComes) {
    Build();
    Click(menu().btnAds);
    const int before = network->loads;
    network->Deliver(false);
    Tick();
    EXPECT_EQ(network->loads, before + 1) << "the first retry follows at once";
    network->Deliver(false);
    Tick(60);
    EXPECT_EQ(network->loads, before + 1) << "then it waits";
    Tick(static_cast<int>(offer().retrySeconds * 60));
    EXPECT_EQ(network->loads, before + 2);
    EXPECT_EQ(caption(), menu_texts::Get(menu_texts::kAdsLoading));
    EXPECT_TRUE(buttonShown());
    network->Deliver(true);
    Tick();
    EXPECT_EQ(network->shows, 1) << "the press was kept through the failures";
}

}  // namespace
