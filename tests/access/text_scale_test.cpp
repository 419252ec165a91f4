// Text size: at 1.0 nothing on the play screen or its dialogs is below 18 px at 1080p; at 2.0,
// drawn for real in all four languages, every label is as large as its box allows and never
// larger, so nothing clips or runs into its neighbour; and the larger size shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "data/strings/TableMgr.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/text/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "game/PlayFixture.h"
#include "ui/play/LabelFit.h"

namespace {

using Lang = engine::SystemLanguage;

class TextScaleTest : public PlayTest {
protected:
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
    void BuildIn(Lang lang, float scale) {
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
        dlg().pauseDlg->Open();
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

TEST_F(TextScaleTest, SmallestTextAtNormalSizeIs18PixelsAt1080p) {
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) {
        BuildIn(lang, 1.0f);
        for (engine::Text* t : Labels()) {
            if (t->text().empty()) continue;
            // 1080 pixels across for 720 canvas units.
            EXPECT_GE(static_cast<float>(t->fontSize()) * 1080.0f / 720.0f, 18.0f)
                << static_cast<int>(lang) << " " << t->gameObject()->name() << ": " << t->text();
        }
    }
}

TEST_F(TextScaleTest, AtDoubleSizeLabelsGrowAsFarAsTheirBoxesAllowInEveryLanguage) {
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) {
        BuildIn(lang, 2.0f);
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
    }
}

}  // namespace
