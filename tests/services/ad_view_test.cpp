// The advert on screen: what the keys, the pad and the close button do, and that a rewarded
// video pays only when watched to its end.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ServicesFixture.h"
#include "ui/ads/AdViewBuilder.h"
#include "ui/ads/UIAdView.h"

namespace {

using engine::Key;

// The length handed to the network for a rewarded video. The countdown runs at 60 ticks a second,
// so this is two seconds, and ticking this many frames brings a video exactly to its end.
constexpr int kVideoTicks = 120;
// Longer than the 60 + 180 ticks and few key presses the interstitial test spends, so the advert's
// own length has not run out when that test closes it.
constexpr int kPopupTicks = 300;

// Puts the real advert view between AdsMgr and a simulated network whose chances are all fixed. A
// test asks AdsMgr for an advert, moves time with Tick or Press, and then compares what the view
// shows with what the progress record was paid.
class AdViewTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        adsdk::SimulatedAdOptions o;
        // With every load filled, no failures and an equal minimum and maximum latency, each
        // request is answered after one tick and the tests can count frames.
        o.fillRate = 1.0;
        o.loadFailRate = o.showFailRate = o.earlyCloseRate = 0.0;
        o.minLatencyTicks = o.maxLatencyTicks = 1;
        o.rewardedTicks = kVideoTicks;
        o.interstitialTicks = kPopupTicks;
        network = std::make_shared<adsdk::SimulatedAdNetwork>(o);
        // The presenter hands showings to the view. Without one the network simulates the viewer
        // itself and no key would matter.
        network->SetPresenter(UIAdView::MakePresenter());
        adsdk::InstallNetwork(network);
        view = ui_ads::BuildAdView();
        ads = AdsMgr::Instance();
        // Init already sends the first requests, so the network and the view have to be in place
        // before it.
        ads->Init();
        // One tick of latency plus one to spare: a video and an interstitial are both loaded when
        // the test body starts.
        Tick(2);
    }
    void TearDown() override {
        // The world is emptied while the network is still installed; only then is the network
        // taken out.
        ServicesTest::TearDown();
        adsdk::InstallNetwork(nullptr);
    }
    // Holds the key for a single frame, since the next Tick submits an empty command. The press
    // itself costs one tick of advert time.
    static void Press(Key k) {
        engine::InputCommand cmd;
        cmd.Press(k);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // Read apart from UIAdView::IsShowing(), because that turns false with the closing key while
    // the panel is only expected to be gone some ticks later.
    bool panelShown() const { return view->panel.get()->activeSelf(); }

    std::shared_ptr<adsdk::SimulatedAdNetwork> network;
    UIAdView* view = nullptr;
    AdsMgr* ads = nullptr;
};

// The cases run one after another in the same world, so each has to close its advert and load the
// next one before it ends.
TEST_F(AdViewTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        int watchTicks;
        Key key;
        // Whether the key alone ends the showing. Where it does not, the loop closes the advert
        // itself.
        bool closes;
        std::int64_t gold;
    };
    const Case cases[] = {
        {"back gives the reward up", 30, Key::Escape, true, 0},
        {"pad B gives it up too", 30, Key::Back, true, 0},
        {"confirm before the end does nothing", 30, Key::Enter, false, 0},
        {"confirm at the end collects", kVideoTicks, Key::Enter, true, 300},
        {"pad A at the end collects", kVideoTicks, Key::Space, true, 300},
        {"back at the end still collects", kVideoTicks, Key::Escape, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gold starts from zero in each case; otherwise the second paying case would read 600
        // instead of 300.
        record().Init();
        ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
        ASSERT_TRUE(UIAdView::IsShowing());
        EXPECT_TRUE(panelShown());
        Tick(c.watchTicks);
        // True for the cases that waited 120 ticks, false for those that waited 30.
        EXPECT_EQ(UIAdView::ReadyToCollect(), c.watchTicks >= kVideoTicks);
        Press(c.key);
        EXPECT_EQ(UIAdView::IsShowing(), !c.closes);
        // Enter at tick 30 left the video running. Escape gives it up well before tick 120, so the
        // case still expects no gold and the next one finds no advert open.
        if (!c.closes) Press(Key::Escape);
        EXPECT_TRUE(UIAdView::BlocksInput()) << "the closing key was the advert's";
        // The payment and the hiding of the panel are not immediate, so both are checked after a
        // few frames.
        Tick(5);
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(record().getGold(), c.gold);
        Tick(5);
        // A shown video is spent. The new request needs one tick to fill, and three are given.
        ads->LoadCheck();  // the next video
        Tick(3);
    }
}

// The same spot is clicked with the advert open and again with it gone. The second click reaching
// the game's button proves that the first one was held back and did not simply miss.
TEST_F(AdViewTest, TheMouseClosesThroughTheButtonAndNothingBeneathHearsIt) {
    engine::NullRenderDevice device{540, 960};
    // The device lives on this test's stack, so the pointer to it is cleared at the end of the
    // test.
    engine::setRenderDevice(&device);
    engine::EventSystem::Reset();
    // Clicks in canvas units; the input layer speaks reference pixels from the top.
    auto click = [](engine::Vector2 p) {
        // A click is a press and a release at one point. The height is flipped on 1280: canvas y
        // 1200 becomes 80 from the top.
        engine::EventSystem::Process({p.x, 1280.0f - p.y, true, true, false});
        engine::EventSystem::Process({p.x, 1280.0f - p.y, false, false, true});
    };
    const engine::UiRect r = view->btnClose.get()->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
    const engine::Vector2 closeAt{r.x + r.w / 2, r.y + r.h / 2};

    // A game button under the whole screen, on the game's own canvas.
    auto* game = engine::GameObject::Create("GameCanvas");
    game->AddComponent<engine::Canvas>();
    auto* under = engine::GameObject::Create("Under", game->transform());
    // Stretched over its whole canvas, so it lies under the close button wherever the layout puts
    // that.
    under->AddComponent<engine::RectTransform>()->Stretch();
    under->AddComponent<engine::Image>();
    int underClicks = 0;
    under->AddComponent<engine::Button>()->onClick.AddListener([&] { ++underClicks; });

    ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
    // The video is at its end, so the click on the close button collects the reward instead of
    // giving it up.
    Tick(kVideoTicks);
    click({360, 640});  // the advert itself: no close
    EXPECT_TRUE(UIAdView::IsShowing());
    click(closeAt);
    EXPECT_FALSE(UIAdView::IsShowing());
    EXPECT_EQ(underClicks, 0);
    click(closeAt);
    EXPECT_EQ(underClicks, 1) << "with the advert gone the game's button is live again";
    Tick(5);
    EXPECT_EQ(record().getGold(), 300) << "paid once";
    engine::EventSystem::Reset();
    engine::setRenderDevice(nullptr);
}

// Both keys are tried after one second, where they must do nothing, and Enter again after the
// three-second countdown.
TEST_F(AdViewTest, InterstitialClosesOnlyAfterItsCountdown) {
    ASSERT_TRUE(ads->ShowPopup());
    ASSERT_TRUE(UIAdView::IsShowing());
    EXPECT_FALSE(view->btnClose.get()->interactable());
    Tick(60);
    Press(Key::Escape);
    Press(Key::Enter);
    EXPECT_TRUE(UIAdView::IsShowing());
    EXPECT_FALSE(UIAdView::ReadyToCollect());
    // With the first 60 ticks and the two presses this makes 242, past the 180 at which closing is
    // allowed.
    Tick(3 * 60);
    EXPECT_TRUE(view->btnClose.get()->interactable());
    EXPECT_TRUE(UIAdView::ReadyToCollect());
    Press(Key::Enter);
    EXPECT_FALSE(UIAdView::IsShowing());
    Tick(3);
    EXPECT_FALSE(ads->getAdmob()->isLoadingPopup()) << "the network heard it close";
}

}  // namespace
