#include <optional>
#include <string>
#include <vector>

#include "game/PlayFixture.h"
#include "data/strings/TableMgr.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/PlayWidgets.h"

namespace {

using Lang = engine::Application::SystemLanguage;

// The play scene built in one language, as `--lang` would start it.
class PlayLabelsTest : public PlayTest {
  protected:
    void BuildIn(Lang lang) {
        engine::World::Get().Reset();
        engine::Application::SetLanguageOverride(lang);
        TableMgr::Instance()->Load();  // the table fixes its column at the first lookup
        engine::FontLibrary::shared().FollowSystemLanguage();
        Build();
        Tick();
    }
    void TearDown() override {
        PlayTest::TearDown();
        engine::Application::SetLanguageOverride(std::nullopt);
        TableMgr::Instance()->Load();
        engine::FontLibrary::shared().FollowSystemLanguage();
    }
    engine::Text* Label(const std::string& path) {
        engine::Transform* t = dlg().transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    std::string LabelText(const std::string& path) {
        engine::Text* t = Label(path);
        return t ? engine::withoutBreakMarks(t->text()) : "<no label " + path + ">";
    }
};

TEST_F(PlayLabelsTest, HudAndDialogsShowTheTableTextsOfTheLanguage) {
    struct {
        Lang lang;
        const char* turbo;
        const char* keysSwapped;
        const char* paused;
        const char* resume;
        const char* gameOver;
        const char* start;
    } cases[] = {
        {Lang::English, "Turbo", "Keys swapped", "Paused", "Resume", "Game over", "Start"},
        {Lang::Korean, "터보", "방향 반전", "일시정지", "계속하기", "게임 오버", "시작"},
        {Lang::Japanese, "ターボ", "左右反転", "一時停止中", "再開", "ゲームオーバー", "スタート"},
    };
    for (const auto& c : cases) {
        BuildIn(c.lang);
        SCOPED_TRACE(c.turbo);
        EXPECT_EQ(LabelText("gauge/label"), c.turbo);
        EXPECT_EQ(LabelText("imgKeyInverse/text"), c.keysSwapped);
        EXPECT_EQ(LabelText("PauseDlg/card/title"), c.paused);
        EXPECT_EQ(LabelText("PauseDlg/card/btnPlay/label"), c.resume);
        EXPECT_EQ(LabelText("ResultDlg/card/title"), c.gameOver);
        EXPECT_EQ(LabelText("TutorialDlg/card/btnStart/label"), c.start);
        // The help is the four rule lines, in order.
        for (int i = 0; i < 4; ++i) {
            const std::string rule = LabelText("TutorialDlg/card/rule_" + std::to_string(i));
            EXPECT_EQ(rule, engine::withoutBreakMarks(play_links::GetText(304 + i)));
            EXPECT_EQ(rule.find("con't find"), std::string::npos);
        }
    }
}

TEST_F(PlayLabelsTest, EveryLabelFitsItsBoxInEveryLanguage) {
    for (Lang lang : {Lang::English, Lang::Korean, Lang::Japanese, Lang::ChineseSimplified}) {
        BuildIn(lang);
        // The longest bubble message, so the talk label is measured with text in it.
        dlg().talk->Open(play_links::FormatText(play_links::GetText(3), "0.3"));
        std::vector<engine::Text*> labels;
        dlg().gameObject()->GetComponentsInChildren<engine::Text>(labels, true);
        ASSERT_GT(labels.size(), 10u);
        for (engine::Text* t : labels) {
            if (t->text().empty()) continue;
            EXPECT_TRUE(label_fit::Fits(*t)) << static_cast<int>(lang) << " " << t->gameObject()->name()
                                             << ": " << t->text() << " at " << t->fontSize();
        }
    }
}

// Everything the HUD can show at one time (all three buffs, the bubble and the banner at a turbo
// start) keeps clear of everything else, so no label is drawn over another.
TEST_F(PlayLabelsTest, HudPiecesShownTogetherDoNotOverlap) {
    BuildIn(Lang::Japanese);
    const char* names[] = {"wallet",    "distance",    "btnPause",    "gauge",
                           "faceFrame", "imgAddSpeed", "imgMinSpeed", "imgKeyInverse",
                           "talk",      "feverTime",   "btnMissile"};
    std::vector<engine::UiRect> rects;
    for (const char* n : names) {
        engine::Transform* t = dlg().transform()->Find(n);
        ASSERT_NE(t, nullptr) << n;
        rects.push_back(t->gameObject()->GetComponent<engine::RectTransform>()->canvasRect());
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::UiRect &a = rects[i], &b = rects[j];
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
}

// A message too long for the bubble shrinks, and a short one after it is back at full size.
TEST_F(PlayLabelsTest, TalkBubbleShrinksLongMessagesOnly) {
    BuildIn(Lang::English);
    UITalk& talk = *dlg().talk;
    talk.Open("Short");
    const int full = talk.textTalk->fontSize();
    talk.Open("A message far too long to sit on one line of the bubble at its usual size");
    EXPECT_LT(talk.textTalk->fontSize(), full);
    EXPECT_GE(talk.textTalk->fontSize(), UITalk::kMinFontSize);
    talk.Open("Short");
    EXPECT_EQ(talk.textTalk->fontSize(), full);
}

}  // namespace
