// Text size: at 1.0 nothing on the play screen or its dialogs is below 18 px at 1080p; at 2.0,
// drawn for real in all four languages, every label is as large as its box allows and never
// larger, so nothing clips or runs into its neighbour; and the larger size shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "data/strings/TableMgr.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "framework/AccessSettings.h"
#include "LabelLayout.h"
#include "Screenshot.h"
#include "game/PlayFixture.h"
#include "ui/play/LabelFit.h"
#include "ui/play/UIDialog.h"

namespace {

using Lang = engine::SystemLanguage;

class TextScaleTest : public AccessWindowTest<PlayTest> {
public:
    enum class Screen { PauseOverHud, Result, Turbo, Tutorial };
    void BuildIn(Lang lang, float scale, Screen screen = Screen::PauseOverHud, bool leftHanded = false) {
        AccessSettings s;
        s.textScale = scale;
        s.leftHanded = leftHanded;
        ReadIn(lang, s);
        Build();
        Tick(40);
        dlg().OpenAddSpeed();
        dlg().OpenMinSpeed();
        dlg().OpenKeyInverse();
        for (int i = 0; i < UIPlayDlg::kMaxMissiles; ++i) dlg().AddMissile();
        if (screen == Screen::PauseOverHud) dlg().pauseDlg->Open();
        else if (screen == Screen::Result) dlg().resultDlg->Open();
        else if (screen == Screen::Tutorial) dlg().tutorial->Open();
        else dlg().AddTurbo(UIPlayDlg::kTurboStartCount, false);
        Tick(screen == Screen::Turbo ? 30 : 2);  // the banner has slid in
        platform->RenderFrame();
    }
    engine::UiRect RectOf(const char* path) {
        engine::Transform* t = dlg().transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<engine::RectTransform>()->canvasRect() : engine::UiRect{};
    }
    int DrawnSize(const char* path) {
        engine::Transform* t = dlg().transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<engine::Text>()->drawnFontSize() : 0;
    }
    // A picture kept to look at should the case fail.
    void SaveShot(const std::string& name) { shots::KeepFrame(*platform, "access_shots", name); }
    std::vector<engine::Text*> Labels() {
        std::vector<engine::Text*> labels;
        dlg().gameObject()->GetComponentsInChildren(labels, true);
        return labels;
    }
};

constexpr Lang kLanguages[] = {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified};

std::vector<std::pair<TextScaleTest::Screen, Lang>> ScreensAndLanguages() {
    std::vector<std::pair<TextScaleTest::Screen, Lang>> out;
    for (auto screen : {TextScaleTest::Screen::PauseOverHud, TextScaleTest::Screen::Result, TextScaleTest::Screen::Tutorial})
        for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) out.emplace_back(screen, lang);
    return out;
}

TEST_F(TextScaleTest, SmallestTextAtNormalSizeIs18PixelsAt1080p) {
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) {
        BuildIn(lang, 1.0f);
        for (engine::Text* t : Labels()) {
            if (t->text().empty()) continue;
            // A 1080 x 1920 screen draws the 720 x 1280 canvas at 1.5 px a unit (the mean of
            // both ratios), so 18 px is 12 units; the size counted is the one drawn, after any
            // shrinking to fit.
            EXPECT_GE(static_cast<float>(t->drawnFontSize()) * 1.5f, 18.0f)
                << static_cast<int>(lang) << " " << t->gameObject()->name() << ": " << t->text();
        }
    }
}

// However large the balance, the wallet's digits stay at reading size and inside their pill; the
// pill takes room from the distance pill's side, which never runs into the pause button; with
// large text too.
TEST_F(TextScaleTest, WalletDigitsKeepReadingSizeForAnyBalance) {
    const char* const balances[] = {"0", "12,345,678", "9,999,999,999,999", "9,223,372,036,854,775,807"};
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        BuildIn(Lang::English, scale);
        auto rect = [&](const char* path) {
            engine::Transform* t = dlg().transform()->Find(path);
            EXPECT_NE(t, nullptr) << path;
            return t->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        };
        const engine::UiRect distanceBefore = rect("distance");
        for (const char* balance : balances) {
            SCOPED_TRACE(balance);
            dlg().textGold->SetText(balance);
            Tick();
            platform->RenderFrame();
            const engine::Text& digits = *dlg().textGold;
            EXPECT_GE(digits.drawnFontSize(), 12);
            EXPECT_TRUE(label_fit::Fits(digits));
            const engine::UiRect wallet = rect("wallet"), distance = rect("distance"), pause = rect("btnPause"),
                                 text = rect("wallet/textGold");
            EXPECT_LE(text.x + text.w, wallet.x + wallet.w);
            EXPECT_LT(wallet.x + wallet.w, distance.x) << "wallet runs into the distance";
            EXPECT_LT(distance.x + distance.w, pause.x) << "distance runs into the pause button";
            EXPECT_LT(distance.x + distance.w, rect("btnPause/keyPrompt").x) << "distance runs into the pause key";
            SaveShot("wallet" + std::to_string(static_cast<int>(scale * 100)) + "_" + std::to_string(std::string(balance).size()));
            if (std::string(balance).size() < 12) {
                EXPECT_FLOAT_EQ(distance.x, distanceBefore.x) << "short balances move nothing";
            }
        }
    }
}

TEST_F(TextScaleTest, AtDoubleSizeLabelsGrowAsFarAsTheirBoxesAllowInEveryLanguage) {
    for (auto [screen, lang] : ScreensAndLanguages()) {
        SCOPED_TRACE("screen " + std::to_string(static_cast<int>(screen)) + ", language " + std::to_string(static_cast<int>(lang)));
        BuildIn(lang, 2.0f, screen);
        for (const std::string& o : label_layout::Overlaps(dlg().gameObject())) ADD_FAILURE() << "overlap: " << o;
        SaveShot("text2_screen" + std::to_string(static_cast<int>(screen)) + "_lang" + std::to_string(static_cast<int>(lang)));
        int grown = 0, drawn = 0;
        for (engine::Text* t : Labels()) {
            if (t->text().empty() || !t->isActiveAndEnabled()) continue;
            ++drawn;
            const int authored = t->fontSize();
            EXPECT_GE(t->drawnFontSize(), authored) << t->gameObject()->name();
            EXPECT_LE(t->drawnFontSize(), authored * 2) << t->gameObject()->name();
            grown += t->drawnFontSize() > authored;
            t->SetFontSize(t->drawnFontSize());
            EXPECT_TRUE(label_fit::Fits(*t)) << static_cast<int>(lang) << " " << t->gameObject()->name() << ": "
                                             << t->text() << " at " << t->fontSize();
            t->SetFontSize(authored);
        }
        EXPECT_GT(drawn, 10);
        EXPECT_GT(grown, 0) << "the larger size must show somewhere";
        std::printf("screen %d lang %d: %d of %d labels grown\n", static_cast<int>(screen), static_cast<int>(lang), grown, drawn);
    }
}

}  // namespace

namespace {

// The labels whose boxes were drawn tight around their normal size: the large layout must give
// them room, so at double size each is drawn larger than at normal size, in every language.
// (The continue button's word is left out: in Japanese it already fills the room the price leaves.)
TEST_F(TextScaleTest, TightLabelsOfTheTopBarAndResultCardDrawLargerAtDoubleSize) {
    const std::vector<std::pair<Screen, std::vector<const char*>>> cases = {
        {Screen::PauseOverHud,
         {"wallet/textGold", "distance/textScore", "gauge/label", "talk/text"}},
        {Screen::Result,
         {"ResultDlg/card/title", "ResultDlg/card/score_caption", "ResultDlg/card/score",
          "ResultDlg/card/btnConStart/price/textConCost", "ResultDlg/card/btnShowAds/label",
          "ResultDlg/card/textBestScore_caption", "ResultDlg/card/textBestScore",
          "ResultDlg/card/textGold_caption", "ResultDlg/card/textGold", "ResultDlg/card/killMonster_caption",
          "ResultDlg/card/killMonster", "ResultDlg/card/totalGold_caption", "ResultDlg/card/totalGold"}},
        {Screen::Tutorial,
         {"TutorialDlg/card/title", "TutorialDlg/card/rule_0", "TutorialDlg/card/rule_1", "TutorialDlg/card/rule_2",
          "TutorialDlg/card/rule_3", "TutorialDlg/card/btnStart/label"}},
    };
    auto drawnSizes = [&](Lang lang, float scale, Screen screen, const std::vector<const char*>& paths) {
        BuildIn(lang, scale, screen);
        dlg().talk->Open("Go!");
        Tick();
        platform->RenderFrame();
        std::vector<int> sizes;
        for (const char* path : paths) {
            engine::Transform* t = dlg().transform()->Find(path);
            EXPECT_NE(t, nullptr) << path;
            sizes.push_back(t ? t->gameObject()->GetComponent<engine::Text>()->drawnFontSize() : 0);
        }
        return sizes;
    };
    for (const auto& [screen, paths] : cases)
        for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) {
            SCOPED_TRACE("language " + std::to_string(static_cast<int>(lang)));
            const std::vector<int> normal = drawnSizes(lang, 1.0f, screen, paths);
            const std::vector<int> doubled = drawnSizes(lang, 2.0f, screen, paths);
            for (std::size_t i = 0; i < paths.size(); ++i)
                EXPECT_GT(doubled[i], normal[i]) << paths[i] << " stays at " << normal[i];
        }
}

}  // namespace

namespace {

const char* const kPillWords[] = {"imgAddSpeed/text", "imgMinSpeed/text", "imgKeyInverse/text"};

// The turbo screen on a small phone's window and on the reference itself.
struct Window {
    int w, h;
};
class TurboScreenTest : public TextScaleTest, public ::testing::WithParamInterface<Window> {
public:
    TurboScreenTest() { windowW = GetParam().w, windowH = GetParam().h; }
    std::string Shot(const std::string& name) const { return name + "_" + std::to_string(windowW); }
};
INSTANTIATE_TEST_SUITE_P(Windows, TurboScreenTest, ::testing::Values(Window{540, 960}, Window{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

// A turbo start with all three buffs on: the pills, the bubble and the gauge's word take the
// whole scale in every language (their boxes make room), and the banner, already a title, as
// much more as the room between the bubble and the controls holds. Back at normal size, all
// stands where it was.
TEST_P(TurboScreenTest, BuffPillsAndBubbleTakeTheWholeScaleAndTheBannerGrowsInEveryLanguage) {
    for (Lang lang : kLanguages) {
        SCOPED_TRACE("language " + std::to_string(static_cast<int>(lang)));
        auto sizes = [&] {
            std::vector<int> out;
            for (const char* path : kPillWords) out.push_back(DrawnSize(path));
            out.push_back(DrawnSize("talk/text"));
            out.push_back(DrawnSize("gauge/label"));
            out.push_back(DrawnSize("feverTime/text"));
            return out;
        };
        BuildIn(lang, 1.0f, Screen::Turbo);
        const std::vector<int> normal = sizes();
        const engine::UiRect normalPill = RectOf("imgKeyInverse"), normalBanner = RectOf("feverTime");
        BuildIn(lang, 2.0f, Screen::Turbo);
        SaveShot(Shot("turbo2_lang" + std::to_string(static_cast<int>(lang))));
        const std::vector<int> doubled = sizes();
        const char* const full[] = {kPillWords[0], kPillWords[1], kPillWords[2], "talk/text", "gauge/label"};
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(doubled[i], normal[i] * 2) << full[i] << " at " << normal[i];
        EXPECT_EQ(doubled[0], doubled[2]) << "the pills read as a set at one size";
        EXPECT_GE(doubled[5] * 4, normal[5] * 5) << "banner stays at " << doubled[5] << " from " << normal[5];

        AccessSettings s = AccessSettings::Current();
        s.textScale = 1.0f;
        AccessSettings::Apply(s);
        Tick();
        platform->RenderFrame();
        EXPECT_EQ(sizes(), normal) << "back at normal size";
        EXPECT_EQ(RectOf("imgKeyInverse"), normalPill);
        EXPECT_EQ(RectOf("feverTime"), normalBanner);
    }
}

bool Apart(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
}

// Everything the play screen can show at once, in both hand layouts (the one-hand layout taken
// mid-run): no piece runs into another or off the screen, the banner's words neither, and the
// banner slides in from wholly past the right edge of its own width.
TEST_P(TurboScreenTest, PiecesStayOnScreenAndApartAtEverySize) {
    const char* const pieces[] = {"wallet", "distance", "btnPause", "gauge", "faceFrame", "imgAddSpeed", "imgMinSpeed",
                                  "imgKeyInverse", "talk", "btnLeft", "btnRight", "btnMissile", "btnLeft/keyPrompt",
                                  "btnRight/keyPrompt", "btnMissile/keyPrompt", "missile_0", "missile_1", "missile_2",
                                  "btnPause/keyPrompt", "gauge/fullMark"};
    const struct {
        float scale;
        bool leftHanded;
    } cases[] = {{1.0f, false}, {1.5f, false}, {2.0f, false}, {2.0f, true}};
    for (const auto& c : cases)
        for (Lang lang : kLanguages) {
            SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.leftHanded ? " left hand" : "") + ", language " +
                         std::to_string(static_cast<int>(lang)));
            BuildIn(lang, c.scale, Screen::Turbo);
            if (c.leftHanded) {
                // Mid-run, with the banner up: it takes the room the moved controls leave.
                AccessSettings s = AccessSettings::Current();
                s.leftHanded = true;
                AccessSettings::Apply(s);
                Tick();
                platform->RenderFrame();
            }
            std::vector<std::pair<std::string, engine::UiRect>> boxes;
            for (const char* p : pieces) boxes.emplace_back(p, RectOf(p));
            engine::Transform* title = dlg().transform()->Find("feverTime/text");
            ASSERT_NE(title, nullptr);
            boxes.emplace_back("banner words", label_layout::Words(*title->gameObject()->GetComponent<engine::Text>()));
            const engine::UiRect screen = RectOf("uiTurboeffect");
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const engine::UiRect& a = boxes[i].second;
                EXPECT_TRUE(a.x >= screen.x && a.y >= screen.y && a.x + a.w <= screen.x + screen.w &&
                            a.y + a.h <= screen.y + screen.h)
                    << boxes[i].first << " leaves the screen";
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    const bool ownPrompt = boxes[j].first.rfind(boxes[i].first + "/", 0) == 0;  // sits on its button's rim
                    EXPECT_TRUE(ownPrompt || Apart(a, boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
                }
            }
            for (const std::string& o : label_layout::Overlaps(dlg().gameObject())) ADD_FAILURE() << "overlap: " << o;
            if (c.leftHanded) SaveShot(Shot("turbo2_left_lang" + std::to_string(static_cast<int>(lang))));

            engine::TweenPosition& slide = *dlg().feverTime->posTween;
            slide.Sample(0.0f);
            EXPECT_GE(RectOf("feverTime").x, screen.x + screen.w) << "the slide starts on screen";
            slide.Sample(1.0f);
        }
}

}  // namespace

namespace {

// The tutorial's rules are one set: at double size they grow together, to one size.
TEST_F(TextScaleTest, TutorialRulesShareOneSizeAtDoubleSize) {
    for (Lang lang : kLanguages) {
        SCOPED_TRACE("language " + std::to_string(static_cast<int>(lang)));
        BuildIn(lang, 2.0f, Screen::Tutorial);
        const int first = DrawnSize("TutorialDlg/card/rule_0");
        for (const char* rule : {"TutorialDlg/card/rule_1", "TutorialDlg/card/rule_2", "TutorialDlg/card/rule_3"})
            EXPECT_EQ(DrawnSize(rule), first) << rule;
    }
}

}  // namespace

namespace {

// A box that only gets shorter (the banner when the controls move up) refits its label: the
// larger size chosen for the taller box would spill out of it.
TEST_F(TextScaleTest, ALabelWhoseBoxOnlyGetsShorterStepsDownToFitIt) {
    BuildIn(Lang::English, 2.0f, Screen::Turbo);
    engine::Text& title = *dlg().transform()->Find("feverTime/text")->gameObject()->GetComponent<engine::Text>();
    const int tall = title.drawnFontSize();
    ASSERT_GT(tall, title.fontSize());
    auto* box = title.rectTransform();
    box->SetSizeDelta({box->sizeDelta().x, box->sizeDelta().y * 0.8f});  // too short for the larger size only
    platform->RenderFrame();
    EXPECT_LT(title.drawnFontSize(), tall);
    const int authored = title.fontSize();
    title.SetFontSize(title.drawnFontSize());
    EXPECT_TRUE(label_fit::Fits(title)) << "at " << title.drawnFontSize();
    title.SetFontSize(authored);
}

}  // namespace

namespace {

// The dialog cards at both sizes: every row and button inside its card, apart from the rest,
// and the card on the screen, in every language; a button's key prompt clear of its label and,
// above the button at normal size, of its focus frame.
TEST_F(TextScaleTest, CardRowsStayInsideTheirCardAndApart) {
    const std::vector<std::tuple<Screen, std::string, std::vector<std::string>>> cards = {
        {Screen::Result, "ResultDlg/card",
         {"title", "score_caption", "score", "textBestScore_caption", "textBestScore", "textGold_caption", "textGold",
          "killMonster_caption", "killMonster", "totalGold_caption", "totalGold", "btnConStart", "btnConStart/label",
          "btnConStart/price", "btnShowAds", "btnReStart", "btnReStart/keyPrompt", "btnReStart/label", "btnMain"}},
        {Screen::PauseOverHud, "PauseDlg/card", {"title", "btnPlay", "btnPlay/keyPrompt", "btnPlay/label", "btnMenu"}},
        {Screen::Tutorial, "TutorialDlg/card", {"title", "rule_0", "rule_1", "rule_2", "rule_3", "btnStart"}},
    };
    for (float scale : {1.0f, 2.0f})
    for (const auto& [screen, cardPath, rows] : cards)
        for (Lang lang : kLanguages) {
            SCOPED_TRACE(cardPath + ", scale " + std::to_string(scale) + ", language " + std::to_string(static_cast<int>(lang)));
            BuildIn(lang, scale, screen);
            SaveShot("card" + std::to_string(static_cast<int>(scale * 100)) + "_screen" +
                     std::to_string(static_cast<int>(screen)) + "_lang" + std::to_string(static_cast<int>(lang)));
            for (const std::string& o : label_layout::Overlaps(dlg().gameObject())) ADD_FAILURE() << "overlap: " << o;
            const engine::UiRect card = RectOf(cardPath.c_str()), screenRect = RectOf("uiTurboeffect");
            EXPECT_TRUE(card.y >= screenRect.y && card.y + card.h <= screenRect.y + screenRect.h) << "card leaves the screen";
            std::vector<engine::UiRect> boxes;
            for (const std::string& row : rows) boxes.push_back(RectOf((cardPath + "/" + row).c_str()));
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const engine::UiRect& a = boxes[i];
                EXPECT_TRUE(a.x >= card.x && a.y >= card.y && a.x + a.w <= card.x + card.w && a.y + a.h <= card.y + card.h)
                    << rows[i] << " leaves the card";
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    const bool inside = rows[j].rfind(rows[i] + "/", 0) == 0;  // a part of the button
                    EXPECT_TRUE(inside || Apart(a, boxes[j])) << rows[i] << " overlaps " << rows[j];
                    // The focus frame, drawn over the card 7 units round a button, must not cross its key.
                    if (inside && rows[j] == rows[i] + "/keyPrompt" && scale < 2.0f) {
                        EXPECT_TRUE(Apart({a.x - 7, a.y - 7, a.w + 14, a.h + 14}, boxes[j])) << "focus frame crosses " << rows[j];
                    }
                }
            }
        }
}

}  // namespace
