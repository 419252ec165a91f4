#include <climits>
#include <optional>
#include <string>

#include "game/ResultFixture.h"
#include "data/storage/DamageReport.h"
#include "data/strings/TableMgr.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "game/Buffs.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/ProgressSaver.h"

namespace {

using engine::Key;
using engine::World;

// Frames of 1/60 s until `done`, at most `limit`; -1 when it never happened.
template <class F>
int FramesUntil(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        engine::Input::Submit({});
        engine::World::Get().Tick();
        if (done()) return i;
    }
    return -1;
}

class FadeTest : public PlayTest {
protected:
    UIFade* fade = nullptr;
    engine::Image* cover = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("fade");
        cover = go->AddComponent<engine::Image>();
        fade = go->AddComponent<UIFade>();
        fade->img = cover;
        go->SetActive(false);
    }
};

// Speed is opacity per second: one second at 1, half a second at 2. The fade-out calls back
// once, at the frame it covers the screen, and stays up covering it.
TEST_F(FadeTest, FadesTakeOneOverSpeedSecondsAndCallBackOnce) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        const int frames = static_cast<int>(60.0f / speed);
        fade->speed = speed;
        fade->Open();
        EXPECT_TRUE(fade->isOpen());
        EXPECT_EQ(FramesUntil([&] { return !fade->isOpen(); }, 200), frames);

        int calls = 0;
        fade->Close([&calls] { ++calls; });
        EXPECT_TRUE(fade->isClosing());
        EXPECT_EQ(FramesUntil([&] { return calls > 0; }, 200), frames);
        EXPECT_GE(cover->color().a, 0.999f);
        Tick(30);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(fade->isOpen());
    }
}

TEST_F(FadeTest, CloseWithoutCallbackCancelsAFadeOut) {
    int calls = 0;
    fade->Close([&calls] { ++calls; });
    Tick(30);
    fade->Close();
    EXPECT_FALSE(fade->isOpen());
    fade->gameObject()->SetActive(true);  // even shown again, the dropped callback stays dropped
    Tick(90);
    EXPECT_EQ(calls, 0);
}

// The fade-out stands between the player and the buttons; a fade-in lets touches through.
TEST_F(FadeTest, OnlyAFadeOutBlocksThePointer) {
    fade->Open();
    EXPECT_FALSE(cover->raycastTarget());
    fade->Close([] {});
    EXPECT_TRUE(cover->raycastTarget());
}

TEST_F(PlayTest, TurboBannerSlidesInHidesAfterThreeSecondsAndAgainOnRenewal) {
    Build();
    Tick();
    UIFeverTime& banner = *dlg().feverTime;
    engine::TweenPosition& slide = *banner.posTween;
    dlg().AddTurbo(9, true);
    ASSERT_TRUE(banner.isOpen());
    EXPECT_FLOAT_EQ(slide.factor(), 0.0f);
    Tick(120);
    EXPECT_FLOAT_EQ(slide.factor(), 1.0f);
    dlg().AddTurbo(9, true);  // renewed 2 s in: slides in again
    EXPECT_FLOAT_EQ(slide.factor(), 0.0f);
    EXPECT_EQ(FramesUntil([&] { return !banner.isOpen(); }, 400), 181);  // 3 s after the renewal
    EXPECT_TRUE(dlg().isTurbo());
}

TEST_F(PlayTest, TalkBubbleStaysThreeSecondsFromItsLastMessage) {
    Build();
    Tick();
    UITalk& talk = *dlg().talk;
    talk.Open("first");
    Tick(120);
    talk.Open("second");
    EXPECT_EQ(talk.lastText(), "second");
    EXPECT_EQ(FramesUntil([&] { return !talk.isOpen(); }, 400), 181);
}

TEST_F(PlayTest, AFailedSaveIsToldInTheTalkBubbleAndACheerWaitsForIt) {
    Build();
    Tick();
    UITalk& talk = *dlg().talk;
    talk.Close();
    tldata::damage::NoticeForPlayer(tldata::damage::SaveNotice::SaveFailed);
    Tick();
    const std::string notice = play_links::GetText(1100);
    EXPECT_TRUE(talk.isOpen());
    EXPECT_EQ(talk.lastText(), notice);
    EXPECT_FALSE(tldata::damage::PlayerNoticeWaiting());

    dlg().AddTurbo(9, true);
    EXPECT_EQ(talk.lastText(), notice) << "the turbo's cheer does not cut the notice short";
    ASSERT_GT(FramesUntil([&] { return !talk.isOpen(); }, 600), 300);
    FramesUntil([&] { return dlg().run().turboTime() <= 0.0f; }, 600);
    dlg().AddTurbo(9, true);
    EXPECT_TRUE(talk.isOpen());
    EXPECT_EQ(talk.lastText(), play_links::GetText(1)) << "once it closed, the bubble is free again";
}

// Fever lasts as long as the turbo, debuff until its buff ends; a buff that ends during a
// turbo still turns the face back to idle.
TEST_F(PlayTest, DriverFaceFollowsTurboAndBuffs) {
    Build();
    Tick();
    UIFaceLogic& face = *dlg().curFace;
    auto shown = [&face] {
        return std::string(face.idle->activeSelf() ? "idle" : "") + (face.debuff->activeSelf() ? "debuff" : "") +
               (face.fever->activeSelf() ? "fever" : "");
    };
    EXPECT_EQ(shown(), "idle");
    dlg().AddTurbo(9, true);
    EXPECT_EQ(shown(), "fever");
    EXPECT_EQ(FramesUntil([&] { return face.state == UIFaceLogic::eSTATE::idle; }, 400), 300);
    EXPECT_EQ(shown(), "idle");

    Buff_MinSpeed slow;
    slow.run = engine::Ref<RunState>(&dlg().run());
    slow.Open(2.0f);
    EXPECT_EQ(shown(), "debuff");
    Tick(30);
    EXPECT_EQ(shown(), "debuff");  // no timer of its own
    dlg().AddTurbo(9, true);
    EXPECT_EQ(shown(), "fever");
    slow.OnEndEvent();
    EXPECT_EQ(shown(), "idle");
    EXPECT_TRUE(dlg().isTurbo());

    face.state = static_cast<UIFaceLogic::eSTATE>(7);
    face.SetImage(face.state);
    EXPECT_EQ(shown(), "");
}

// Keys on the pause dialog: it opens on Resume; Enter presses it and fires nothing under it.
TEST_F(PlayTest, PauseByKeysResumesWithoutFiringUnderneath) {
    Build();
    Tick();
    dlg().AddMissile();
    Press(Key::Escape);
    UIPauseDlg& pause = *dlg().pauseDlg;
    ASSERT_TRUE(pause.isOpen());
    EXPECT_EQ(pause.GetComponent<engine::FocusScope>()->focused(), pause.btnPlay.get());
    EXPECT_FALSE(pause.btnMenu->interactable());  // no main menu yet
    Press(Key::Left);
    EXPECT_EQ(pause.GetComponent<engine::FocusScope>()->focused(), pause.btnPlay.get());
    Press(Key::Enter);
    EXPECT_FALSE(pause.isOpen());
    EXPECT_EQ(dlg().missileCount(), 1);
    Press(Key::Space);  // the count back in: still nothing fires
    EXPECT_EQ(dlg().missileCount(), 1);
    Tick(3 * 60);
    Press(Key::Space);  // live again: Space fires
    EXPECT_EQ(dlg().missileCount(), 0);
}

TEST_F(PlayTest, TutorialClosedByItsButtonIsRemembered) {
    m_seenTutorial = false;
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 0);
    Build();
    Tick();
    UITutorialDlg& tutorial = *dlg().tutorial;
    ASSERT_TRUE(tutorial.isOpen());
    Press(Key::Enter);
    EXPECT_FALSE(tutorial.isOpen());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt(UITutorialDlg::kPrefKey), 1);
}

// Leaving a run by the pause menu, sending the game to the background and quitting all write
// the wallet, so gold picked up in a run that never reaches the result dialog is kept.
TEST_F(ResultTest, GoldIsSavedOnEveryWayOutOfARun) {
    Start(10);
    record().AddGold(5);
    World::Get().BroadcastApplicationPause(true);
    EXPECT_EQ(Saved().getGold(), 15);
    record().AddGold(5);
    World::Get().BroadcastApplicationQuit();
    EXPECT_EQ(Saved().getGold(), 20);

    int built = 0;
    engine::SceneManager::Register(GameBaseMgr::kMainScene, [&built] { ++built; });
    dlg().pauseDlg->Close();
    Tick();
    record().AddGold(5);
    Press(Key::Escape);
    UIPauseDlg& pause = *dlg().pauseDlg;
    ASSERT_TRUE(pause.isOpen());
    Tick();
    pause.btnMenu->Press();
    EXPECT_EQ(Saved().getGold(), 25);
    Press(Key::Escape);  // the back key cannot drop the player back into a run that is leaving
    EXPECT_TRUE(pause.isOpen());
    for (int i = 0; i < 60 && built == 0; ++i) Tick();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, 0);
}

// The wallet keeps to its pill up to thirteen digits: the digits shrink, and the coin never
// covers one.
TEST_F(PlayTest, WalletOfManyDigitsFitsBesideTheCoin) {
    for (std::int64_t wallet : {std::int64_t{1'234'567}, std::int64_t{1'234'567'890}, std::int64_t{1'234'567'890'123}}) {
        World::Get().Reset();
        record().SetGold(wallet);
        Build();
        Tick(2);
        engine::Text& label = *dlg().textGold;
        SCOPED_TRACE(label.text());
        EXPECT_TRUE(label_fit::Fits(label)) << label.fontSize();
        const float textLeft = [&] {
            const engine::UiRect box = label.rectTransform()->canvasRect();
            return box.x + box.w - label.preferredSize().x;
        }();
        const engine::UiRect coin =
            dlg().transform()->Find("wallet/coin")->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        EXPECT_GT(textLeft, coin.x + coin.w);
    }
}

TEST_F(PlayTest, TableLabelFillsItsOwnTextAndMarksAMissingId) {
    Build();
    engine::GameObject* go = engine::GameObject::Create("label", dlg().transform());
    auto* text = go->AddComponent<engine::Text>();
    auto* show = go->AddComponent<UIShowText>();
    show->textIdx = 103;
    Tick();
    EXPECT_EQ(text->text(), play_links::GetText(103));
    EXPECT_FALSE(text->text().empty());
    auto* missing = engine::GameObject::Create("missing", dlg().transform())->AddComponent<UIShowText>();
    auto* missingText = missing->gameObject()->AddComponent<engine::Text>();
    missing->textIdx = 99999;
    missing->Apply();
    EXPECT_EQ(missingText->text().rfind("con't find", 0), 0u);
}

// A press-down button reports the touch once, however long it is held, and its click still
// comes on release.
TEST_F(PlayTest, PressDownButtonReportsEachPressOnce) {
    Build();
    Tick();
    UIButton_Pressed& left = *dlg().left;
    int downs = 0, clicks = 0;
    left.downEvent = [&downs] { ++downs; };
    left.onClick.AddListener([&clicks] { ++clicks; });
    const engine::UiRect r = left.GetComponent<engine::RectTransform>()->canvasRect();
    // Reference pixels, y down.
    const float x = r.x + r.w / 2, y = engine::Canvas::kReferenceHeight - (r.y + r.h / 2);
    engine::EventSystem::Process({x, y, true, true, false});
    EXPECT_TRUE(left.IsPressedButton());
    for (int i = 0; i < 20; ++i) engine::EventSystem::Process({x, y, true, false, false});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    engine::EventSystem::Process({x, y, false, false, true});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(left.IsPressedButton());
}

// The banner calls the boost by the gauge's own word, in every language.
TEST_F(PlayTest, BannerSaysTheGaugeWordInEveryLanguage) {
    using Lang = engine::Application::SystemLanguage;
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) {
        engine::Application::SetLanguageOverride(lang);
        TableMgr::Instance()->Load();
        const std::string gauge = play_links::GetText(103), banner = play_links::GetText(309);
        EXPECT_NE(banner.find(gauge), std::string::npos) << gauge << " / " << banner;
    }
    engine::Application::SetLanguageOverride(std::nullopt);
    TableMgr::Instance()->Load();
}

}  // namespace
