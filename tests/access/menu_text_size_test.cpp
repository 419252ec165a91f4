// Text size 2 on the main menu and its small dialogs, drawn for real in all four languages:
// every label that has the width to grow is drawn larger than at normal size. A box drawn tight
// around its words' height must make room at large text (the achievements' rows did not, so
// nothing on them grew); only words that already fill their box's width may stay as they are.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LabelLayout.h"
#include "Screenshot.h"
#include "data/strings/TableMgr.h"
#include "engine/text/Font.h"
#include "framework/AccessSettings.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/play/ReadingMeasure.h"

namespace {

using Lang = engine::SystemLanguage;

using MenuTextSizeTest = AccessWindowTest<MenuTest>;

// Words that would run past their box's width one step up from their own size.
bool FillsItsWidth(const engine::Text& t) {
    if (t.wrap()) return false;
    const float box = t.gameObject()->GetComponent<engine::RectTransform>()->canvasRect().w;
    const int step = reading_measure::ScaledSize(t.fontSize(), 1.0f + reading_measure::kScaleStep);
    // Measured as the layouts measure, with the margin a whole-pixel size may need.
    return reading_measure::Roomy(reading_measure::Measure(t, step, 0.0f).w) > box - reading_measure::kEdge;
}

struct Screen {
    const char* name;
    std::function<void(UIMainDlg&)> open;
};

TEST_F(MenuTextSizeTest, AtDoubleSizeEveryLabelWithRoomToGrowDrawsLarger) {
    // Half of the achievements unlocked, so their marks' words are read as well.
    std::vector<AchievementEntry> achievements;
    for (int i = 0; i < 6; ++i) achievements.push_back({i, i % 2 ? 1.0 : 0.4, "1,200 / 3,000", i % 2 == 1});
    const std::vector<Screen> screens = {
        {"menu", [](UIMainDlg&) {}},
        {"option", [](UIMainDlg& m) { m.optionDlg->Open(); }},
        {"credit", [](UIMainDlg& m) { m.creditDlg->Open(); }},
        {"exit", [](UIMainDlg& m) { m.exitDlg->Open(); }},
        {"savefile", [](UIMainDlg& m) { m.saveFileDlg->Open(); }},
        {"rank", [](UIMainDlg& m) { m.rankDlg->Show({{12345, "2026-12-31"}, {800, "2027-01-02"}}); }},
        {"achievement", [&](UIMainDlg& m) { m.achievementDlg->Show(achievements); }},
        {"access", [](UIMainDlg& m) { m.accessDlg->Open(); }},
    };
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified})
        for (const Screen& s : screens) {
            const std::string tag = std::string(s.name) + "_lang" + std::to_string(static_cast<int>(lang));
            SCOPED_TRACE(tag);
            ReadIn(lang, 2.0f);
            Build();
            s.open(menu());
            Tick(40);
            Capture("menu_large_" + tag);
            for (const std::string& o : label_layout::Overlaps(menu().gameObject())) ADD_FAILURE() << "overlap: " << o;
            // Only the topmost layer: the menu under a dialog is dimmed and may stay as it is.
            const auto placed = label_layout::Visible(menu().gameObject());
            const engine::GameObject* top = nullptr;
            for (const auto& p : placed)
                if (p.layer) top = p.layer;
            int grown = 0;
            for (const auto& p : placed) {
                if (p.layer != top) continue;
                const engine::Text& t = *p.label;
                if (t.drawnFontSize() > t.fontSize()) {
                    ++grown;
                    continue;
                }
                EXPECT_TRUE(FillsItsWidth(t)) << t.gameObject()->name() << " \"" << t.text() << "\" at " << t.fontSize()
                                              << " has the width to grow but no room";
            }
            EXPECT_GT(grown, 0);
        }
}

}  // namespace
