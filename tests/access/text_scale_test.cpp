// Text size: at 1.0 nothing on the play screen or its dialogs is below 18 px at 1080p; at 2.0,
// drawn for real in all four languages, every label is as large as its box allows and never
// larger, so nothing clips or runs into its neighbour; and the larger size shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/strings/TableMgr.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/text/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "LabelLayout.h"
#include "game/PlayFixture.h"
#include "ui/play/LabelFit.h"

namespace {

using Lang = engine::SystemLanguage;

class TextScaleTest : public PlayTest {
public:
    void SetUp() override {
        PlayTest::SetUp();
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform = engine::CreateSdlPlatform({.title = "text", .width = 540, .height = 960, .vsync = false});
        if (!platform) GTEST_SKIP() << "no window here";
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::EventSystem::Reset();
        platform.reset();
        engine::Text::SetReadingScale(1.0f);
        engine::Application::SetLanguageOverride(std::nullopt);
        TableMgr::Instance()->Load();
        engine::FontLibrary::shared().FollowSystemLanguage();
        PlayTest::TearDown();
    }
    enum class Screen { PauseOverHud, Result };
    void BuildIn(Lang lang, float scale, Screen screen = Screen::PauseOverHud) {
        engine::World::Get().Reset();
        engine::Application::SetLanguageOverride(lang);
        TableMgr::Instance()->Load();
        engine::FontLibrary::shared().FollowSystemLanguage();
        AccessSettings s;
        s.textScale = scale;
        AccessSettings::Apply(s);
        Build();
        Tick(40);
        dlg().OpenAddSpeed();
        dlg().OpenMinSpeed();
        dlg().OpenKeyInverse();
        if (screen == Screen::PauseOverHud) dlg().pauseDlg->Open();
        else dlg().resultDlg->Open();
        Tick(2);
        platform->RenderFrame();
    }
    std::vector<engine::Text*> Labels() {
        std::vector<engine::Text*> labels;
        dlg().gameObject()->GetComponentsInChildren(labels, true);
        return labels;
    }
    std::unique_ptr<engine::Platform> platform;
};

std::vector<std::pair<TextScaleTest::Screen, Lang>> ScreensAndLanguages() {
    std::vector<std::pair<TextScaleTest::Screen, Lang>> out;
    for (auto screen : {TextScaleTest::Screen::PauseOverHud, TextScaleTest::Screen::Result})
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
// pill takes room from the distance pill's side, which never runs into the pause button.
TEST_F(TextScaleTest, WalletDigitsKeepReadingSizeForAnyBalance) {
    const char* const balances[] = {"0", "12,345,678", "9,999,999,999,999", "9,223,372,036,854,775,807"};
    BuildIn(Lang::English, 1.0f);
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
        const auto dir = std::filesystem::path(TL_BINARY_DIR) / "access_shots";
        std::filesystem::create_directories(dir);
        platform->SaveScreenshot((dir / ("wallet_" + std::to_string(std::string(balance).size()) + ".png")).string());
        if (std::string(balance).size() < 12) {
            EXPECT_FLOAT_EQ(distance.x, distanceBefore.x) << "short balances move nothing";
        }
    }
}

TEST_F(TextScaleTest, AtDoubleSizeLabelsGrowAsFarAsTheirBoxesAllowInEveryLanguage) {
    for (auto [screen, lang] : ScreensAndLanguages()) {
        SCOPED_TRACE("screen " + std::to_string(static_cast<int>(screen)) + ", language " + std::to_string(static_cast<int>(lang)));
        BuildIn(lang, 2.0f, screen);
        for (const std::string& o : label_layout::Overlaps(dlg().gameObject())) ADD_FAILURE() << "overlap: " << o;
        const auto dir = std::filesystem::path(TL_BINARY_DIR) / "access_shots";
        std::filesystem::create_directories(dir);
        platform->SaveScreenshot((dir / ("text2_screen" + std::to_string(static_cast<int>(screen)) + "_lang" +
                                         std::to_string(static_cast<int>(lang)) + ".png")).string());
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
TEST_F(TextScaleTest, TightLabelsOfTheTopBarAndResultCardDrawLargerAtDoubleSize) {
    const std::vector<std::pair<Screen, std::vector<const char*>>> cases = {
        {Screen::PauseOverHud,
         {"wallet/textGold", "distance/textScore", "gauge/label", "talk/text"}},
        {Screen::Result,
         {"ResultDlg/card/score_caption", "ResultDlg/card/textBestScore_caption", "ResultDlg/card/textBestScore",
          "ResultDlg/card/textGold_caption", "ResultDlg/card/textGold", "ResultDlg/card/killMonster_caption",
          "ResultDlg/card/killMonster", "ResultDlg/card/totalGold_caption", "ResultDlg/card/totalGold"}},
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
