// The advert on screen: what the keys, the pad and the close button do, and that a rewarded
// video pays only when watched to its end.
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "data/strings/TableMgr.h"
#include "engine/app/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MainScene.h"
#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ServicesFixture.h"
#include "ui/ads/AdViewBuilder.h"
#include "ui/ads/UIAdLeaveDlg.h"
#include "ui/ads/UIAdView.h"
#include "ui/menu/UIAccessDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/play/LabelFit.h"

namespace {

using engine::Key;

constexpr int kVideoTicks = 120;
constexpr int kPopupTicks = 300;

class AdViewTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        adsdk::SimulatedAdOptions o;
        o.fillRate = 1.0;
        o.loadFailRate = o.showFailRate = o.earlyCloseRate = 0.0;
        o.minLatencyTicks = o.maxLatencyTicks = 1;
        o.rewardedTicks = kVideoTicks;
        o.interstitialTicks = kPopupTicks;
        network = std::make_shared<adsdk::SimulatedAdNetwork>(o);
        network->SetPresenter(UIAdView::MakePresenter());
        adsdk::InstallNetwork(network);
        view = ui_ads::BuildAdView();
        ads = AdsMgr::Instance();
        ads->Init();
        Tick(2);
    }
    void TearDown() override {
        ServicesTest::TearDown();
        adsdk::InstallNetwork(nullptr);
    }
    static void Press(Key k) {
        engine::InputCommand cmd;
        cmd.Press(k);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    bool panelShown() const { return view->panel.get()->activeSelf(); }

    std::shared_ptr<adsdk::SimulatedAdNetwork> network;
    UIAdView* view = nullptr;
    AdsMgr* ads = nullptr;
};

// Closing a video before its end asks first; only "leave" gives the reward up. A video left
// alone, or kept watching, closes by itself at its end and pays once.
TEST_F(AdViewTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        int watchTicks;
        std::vector<Key> keys;
        bool asking;  // after the keys
        bool closed;  // after the keys
        std::int64_t gold;
    };
    const Case cases[] = {
        {"back asks; leave gives the reward up", 30, {Key::Escape, Key::Left, Key::Enter}, false, true, 0},
        {"pad B asks too", 30, {Key::Back}, true, false, 300},
        {"keep watching is the first answer", 30, {Key::Escape, Key::Enter}, false, false, 300},
        {"back on the question keeps watching", 30, {Key::Back, Key::Escape}, false, false, 300},
        {"confirm before the end does nothing", 30, {Key::Enter}, false, false, 300},
        {"confirm at the end collects", kVideoTicks, {Key::Enter}, false, true, 300},
        {"the fire key is no confirm", kVideoTicks, {Key::Space}, false, false, 300},
        {"back at the end collects", kVideoTicks, {Key::Escape}, false, true, 300},
        {"left alone it closes by itself", kVideoTicks, {}, false, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().Init();
        const std::int64_t paidBefore = ads->getRewardsPaid();
        ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
        ASSERT_TRUE(UIAdView::IsShowing());
        EXPECT_TRUE(panelShown());
        Tick(c.watchTicks);
        EXPECT_EQ(UIAdView::ReadyToCollect(), c.watchTicks >= kVideoTicks);
        for (Key k : c.keys) Press(k);
        EXPECT_EQ(view->isAsking(), c.asking);
        EXPECT_EQ(UIAdView::IsShowing(), !c.closed);
        if (c.closed) {
            EXPECT_TRUE(UIAdView::BlocksInput()) << "the closing key was the advert's";
        }
        if (c.asking) {
            // The video waits for the answer, however long the player thinks.
            const int left = view->ticksLeft();
            Tick(200);
            EXPECT_EQ(view->ticksLeft(), left);
            EXPECT_TRUE(view->isAsking());
            Press(Key::Escape);
        }
        // Whatever is still showing runs out and closes by itself.
        Tick(kVideoTicks + UIAdView::kCollectedHoldTicks);
        EXPECT_FALSE(UIAdView::IsShowing());
        EXPECT_FALSE(panelShown());
        Tick(5);
        EXPECT_EQ(record().getGold(), c.gold);
        EXPECT_EQ(ads->getRewardsPaid() - paidBefore, c.gold ? 1 : 0) << "paid once at most";
        Tick(5);
        ads->LoadCheck();  // the next video
        Tick(3);
    }
}

TEST_F(AdViewTest, TheMouseClosesThroughTheButtonAndNothingBeneathHearsIt) {
    engine::NullRenderDevice device{540, 960};
    engine::setRenderDevice(&device);
    engine::EventSystem::Reset();
    // Clicks in canvas units; the input layer speaks reference pixels from the top.
    // A tap, then the rest of its tick: a dialog a tap opens takes no press in that same tick.
    auto click = [](engine::Vector2 p) {
        engine::EventSystem::Process({p.x, 1280.0f - p.y, true, true, false});
        engine::EventSystem::Process({p.x, 1280.0f - p.y, false, false, true});
        Tick();
    };
    auto centre = [](const engine::Ref<engine::Button>& b) {
        const engine::UiRect r = b.get()->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        return engine::Vector2{r.x + r.w / 2, r.y + r.h / 2};
    };
    const engine::Vector2 closeAt = centre(view->btnClose);

    // A game button under the whole screen, on the game's own canvas.
    auto* game = engine::GameObject::Create("GameCanvas");
    game->AddComponent<engine::Canvas>();
    auto* under = engine::GameObject::Create("Under", game->transform());
    under->AddComponent<engine::RectTransform>()->Stretch();
    under->AddComponent<engine::Image>();
    int underClicks = 0;
    under->AddComponent<engine::Button>()->onClick.AddListener([&] { ++underClicks; });

    // Early, the close button asks; the answers take the pointer, and nothing beneath hears it.
    ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
    Tick(30);
    click(closeAt);
    ASSERT_TRUE(view->isAsking());
    click(centre(view->leaveDlg.get()->btnStay));
    EXPECT_FALSE(view->isAsking());
    EXPECT_TRUE(UIAdView::IsShowing());
    click(closeAt);
    ASSERT_TRUE(view->isAsking());
    click(centre(view->leaveDlg.get()->btnLeave));
    EXPECT_FALSE(UIAdView::IsShowing());
    EXPECT_EQ(underClicks, 0);
    Tick(5);
    EXPECT_EQ(record().getGold(), 0) << "left without the reward";
    ads->LoadCheck();
    Tick(3);

    ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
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

// Escape that closes an advert is the advert's alone: the main menu beneath does not go on to
// ask whether to quit, whether the video was watched to its end or given up early. The next
// Escape is the menu's again.
TEST_F(AdViewTest, EscapeThatClosesAnAdvertLeavesTheMenuBeneathAlone) {
    engine::Preferences::SetInt(UIAccessDlg::kOfferedKey, 1);  // no accessibility page on top
    const scene::MainWorld w = scene::BuildMainScene();
    Tick(70);
    UIMainDlg& menu = *w.menu;
    const struct {
        const char* name;
        int watchTicks;
        std::int64_t gold;
        std::vector<Key> keys;
    } cases[] = {{"watched to the end", kVideoTicks, 300, {Key::Escape}},
                 // Early, Escape asks first; Leave is one step left of Keep watching.
                 {"given up early", 30, 0, {Key::Escape, Key::Left, Key::Enter}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().Init();
        ASSERT_TRUE(menu.IsBare());
        ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
        ASSERT_TRUE(UIAdView::IsShowing());
        Tick(c.watchTicks);
        for (Key k : c.keys) Press(k);
        EXPECT_FALSE(UIAdView::IsShowing());
        Tick(5);
        EXPECT_TRUE(menu.IsBare()) << "the menu heard the advert's keys";
        EXPECT_EQ(record().getGold(), c.gold);
        ads->LoadCheck();  // the next video
        Tick(3);
    }
    Press(Key::Escape);
    EXPECT_TRUE(menu.exitDlg->isOpen());
}

TEST_F(AdViewTest, InterstitialClosesOnlyAfterItsCountdown) {
    ASSERT_TRUE(ads->ShowPopup());
    ASSERT_TRUE(UIAdView::IsShowing());
    EXPECT_FALSE(view->btnClose.get()->interactable());
    Tick(60);
    Press(Key::Escape);
    Press(Key::Enter);
    EXPECT_TRUE(UIAdView::IsShowing());
    EXPECT_FALSE(UIAdView::ReadyToCollect());
    Tick(3 * 60);
    EXPECT_TRUE(view->btnClose.get()->interactable());
    EXPECT_TRUE(UIAdView::ReadyToCollect());
    Press(Key::Enter);
    EXPECT_FALSE(UIAdView::IsShowing());
    Tick(3);
    EXPECT_FALSE(ads->getAdmob()->isLoadingPopup()) << "the network heard it close";

    // Left alone, it closes by itself at its end.
    ads->LoadCheck();
    Tick(3);
    ASSERT_TRUE(ads->ShowPopup());
    Tick(kPopupTicks - 1);
    EXPECT_TRUE(UIAdView::IsShowing());
    Tick();
    EXPECT_FALSE(UIAdView::IsShowing());
}

// Every line of the advert is the player's language, and none spills out of its box. The
// game's name is the logo and stays as it is.
TEST_F(AdViewTest, EveryLineIsInThePlayersLanguageAndFitsItsBox) {
    using Lang = engine::Application::SystemLanguage;
    struct Case {
        Lang lang;
        const char* tagline;
        const char* popupHeadline;
        const char* closeIn;
        const char* adMark;
        const char* playNow;
        const char* rewardHeadline;
        const char* rewardIn;
        const char* rewardEarned;
        const char* leaveQuestion;
    };
    const Case cases[] = {
        {Lang::English, "The endless four-lane racer", "Four lanes. No brakes.", "Close in 3", "Ad", "Play free now",
         "Watch to the end for your reward", "Reward in 2", "Reward earned",
         "Leave without the reward?"},
        {Lang::Korean, "끝없이 달리는 4차선 레이싱", "4차선. 브레이크는 없다.", "3초 후 닫기", "광고",
         "지금 무료로 플레이", "끝까지 보면 보상을 받아요", "2초 후 보상", "보상 획득!", "보상 없이 나갈까요?"},
        {Lang::Japanese, "終わりなき4車線レース", "4車線。ブレーキなし。", "3秒で閉じる", "広告", "今すぐ無料でプレイ",
         "最後まで見るとごほうびがもらえます", "ごほうびまで2秒", "ごほうび獲得！",
         "ごほうびなしで終了しますか？"},
        {Lang::ChineseSimplified, "无尽的四车道竞速", "四条车道，没有刹车。", "3秒后可关闭", "广告", "立即免费畅玩",
         "看完广告即可获得奖励", "2秒后获得奖励", "已获得奖励",
         "放弃奖励并退出吗？"},
    };
    auto fits = [](const engine::Ref<engine::Text>& label) { return label && label_fit::Fits(*label.get()); };
    auto text = [](const engine::Ref<engine::Text>& label) {
        return label ? engine::withoutBreakMarks(label.get()->text()) : "<none>";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagline);
        engine::Application::SetLanguageOverride(c.lang);
        TableMgr::Instance()->Load();  // the table fixes its column at the first lookup
        engine::FontLibrary::shared().FollowSystemLanguage();

        ASSERT_TRUE(ads->ShowPopup());
        EXPECT_EQ(text(view->textTagline), c.tagline);
        EXPECT_EQ(text(view->textHeadline), c.popupHeadline);
        EXPECT_EQ(text(view->textPlayNow), c.playNow);
        EXPECT_EQ(text(view->textCountdown), c.closeIn);
        for (const auto* label : {&view->textTagline, &view->textHeadline, &view->textPlayNow, &view->textCountdown})
            EXPECT_TRUE(fits(*label)) << text(*label);
        Tick(3 * 60);
        EXPECT_EQ(text(view->textCountdown), c.adMark);
        Press(Key::Enter);
        ASSERT_FALSE(UIAdView::IsShowing());

        ads->ShowReward(AdsMgr::eREWARD_TYPE::gold, 300, 300);
        ASSERT_TRUE(UIAdView::IsShowing());
        EXPECT_EQ(text(view->textHeadline), c.rewardHeadline);
        EXPECT_TRUE(fits(view->textHeadline)) << text(view->textHeadline);
        Press(Key::Escape);
        const UIAdLeaveDlg& ask = *view->leaveDlg.get();
        ASSERT_TRUE(ask.isOpen());
        EXPECT_EQ(text(ask.textQuestion), c.leaveQuestion);
        for (const auto* label : {&ask.textQuestion, &ask.textDetail, &ask.textStay, &ask.textLeave})
            EXPECT_TRUE(fits(*label)) << text(*label);
        Press(Key::Escape);  // keep watching
        Tick(kVideoTicks - 61);
        EXPECT_EQ(text(view->textCountdown), c.rewardIn);
        EXPECT_TRUE(fits(view->textCountdown)) << text(view->textCountdown);
        Tick(61);
        EXPECT_EQ(text(view->textCountdown), c.rewardEarned);
        Press(Key::Enter);
        ASSERT_FALSE(UIAdView::IsShowing());
        Tick(5);
        ads->LoadCheck();  // the next advert of each kind
        Tick(3);
    }
    engine::Application::SetLanguageOverride(std::nullopt);
    TableMgr::Instance()->Load();
    engine::FontLibrary::shared().FollowSystemLanguage();
}

}  // namespace
