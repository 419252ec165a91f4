// The main menu and each of its dialogs drawn for real. At double text size, in all four
// languages, no two labels' words run into each other and none spills out of its box. And
// their words measured on the pixels:
// each label's strokes against what lies right behind them, taken from the same frame drawn
// without the words. The strokes are the pixels the words change most: the fill, or for
// outlined words on a bright face the dark outline that carries them. 4.5:1, or 3:1 for large words (36 px and more at 1080p: 24 canvas units);
// with high contrast, 7:1. Every palette is drawn, since the menus tint with it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ColourVision.h"
#include "Screenshot.h"
#include "LabelLayout.h"
#include "data/strings/TableMgr.h"
#include "engine/text/Font.h"
#include "framework/AccessSettings.h"
#include "ui/play/LabelFit.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"

namespace {

class MenuScreenTest : public AccessWindowTest<MenuTest> {
protected:
    struct Measured {
        std::string label;
        float contrast;
        bool large;
    };

    // Each visible label of the topmost layer: its strokes (the pixels the words change most)
    // against the frame behind them, the lowest-contrast part (past the few anti-aliased pixels).
    std::vector<Measured> Measure(const std::string& name) {
        const cvd::Image with = Capture(name);
        auto placed = label_layout::Visible(menu().gameObject());
        // Only the topmost layer is read: what a dialog covers is dimmed on purpose.
        const engine::GameObject* top = placed.empty() ? nullptr : placed.back().layer;
        for (const auto& p : placed)
            if (p.layer) top = p.layer;
        std::vector<label_layout::Placed> read;
        for (const auto& p : placed)
            if (p.layer == top) read.push_back(p);
        for (const auto& p : read) p.label->SetEnabled(false);
        const cvd::Image without = Capture(name + "_back");
        for (const auto& p : read) p.label->SetEnabled(true);
        std::vector<Measured> out;
        if (with.w == 0 || without.w == 0) return out;
        const float sx = static_cast<float>(with.w) / 720.0f, sy = static_cast<float>(with.h) / 1280.0f;
        for (const auto& p : read) {
            const engine::UiRect r = p.words;
            struct Px {
                float diff, lw, lb;
            };
            std::vector<Px> px;
            for (int y = std::max(0, static_cast<int>((1280.0f - r.y - r.h) * sy) - 2);
                 y < std::min(with.h, static_cast<int>((1280.0f - r.y) * sy) + 2); ++y)
                for (int x = std::max(0, static_cast<int>(r.x * sx) - 2); x < std::min(with.w, static_cast<int>((r.x + r.w) * sx) + 2);
                     ++x) {
                    const float lw = cvd::Luminance(with.at(x, y)), lb = cvd::Luminance(without.at(x, y));
                    const float d = cvd::Contrast(lw, lb);
                    if (d > 1.05f) px.push_back({d, lw, lb});
                }
            if (px.size() < 8) continue;  // nothing drawn (a blank figure)
            // The strokes' own colour: the quarter of changed pixels the words change most.
            std::sort(px.begin(), px.end(), [](const Px& a, const Px& b) { return a.diff > b.diff; });
            px.erase(px.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(4, px.size() / 4)), px.end());
            std::vector<float> fills, ratios;
            for (const Px& q : px) fills.push_back(q.lw);
            std::nth_element(fills.begin(), fills.begin() + fills.size() / 2, fills.end());
            const float fill = fills[fills.size() / 2];
            for (const Px& q : px) ratios.push_back(cvd::Contrast(fill, q.lb));
            std::sort(ratios.begin(), ratios.end());
            const float worst = ratios[ratios.size() / 20];
            out.push_back({p.label->gameObject()->name() + " \"" + p.label->text() + "\"", worst, p.label->drawnFontSize() >= 24});
        }
        return out;
    }
};

struct Screen {
    const char* name;
    std::function<void(UIMainDlg&)> open;
};
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"menu", [](UIMainDlg&) {}},
        {"option", [](UIMainDlg& m) { m.optionDlg->Open(); }},
        {"access", [](UIMainDlg& m) { m.accessDlg->Open(); }},
        {"credit", [](UIMainDlg& m) { m.creditDlg->Open(); }},
        {"exit", [](UIMainDlg& m) { m.exitDlg->Open(); }},
        {"savefile", [](UIMainDlg& m) { m.saveFileDlg->Open(); }},
        {"rank", [](UIMainDlg& m) { m.rankDlg->Open(); }},
        {"achievement", [](UIMainDlg& m) { m.achievementDlg->Open(); }},
        {"carshop", [](UIMainDlg& m) { m.shopDlg->Open(); }},
        {"charactershop", [](UIMainDlg& m) { m.userDlg->Open(); }},
    };
    return screens;
}

TEST_F(MenuScreenTest, AtDoubleTextSizeNoLabelSpillsOrRunsIntoAnother) {
    using Lang = engine::SystemLanguage;
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified})
        for (const Screen& s : Screens()) {
            SCOPED_TRACE(std::string(s.name) + ", language " + std::to_string(static_cast<int>(lang)));
            ReadIn(lang, 2.0f);
            Build();
            s.open(menu());
            Tick(40);
            platform->RenderFrame();
            Capture(std::string("menu_text2_") + s.name + std::to_string(static_cast<int>(lang)));
            for (const std::string& o : label_layout::Overlaps(menu().gameObject())) ADD_FAILURE() << "overlap: " << o;
            for (const auto& p : label_layout::Visible(menu().gameObject())) {
                engine::Text& t = *p.label;
                const int authored = t.fontSize();
                if (t.drawnFontSize() == authored) continue;  // drawn as at normal size
                t.SetFontSize(t.drawnFontSize());
                EXPECT_TRUE(label_fit::Fits(t)) << t.gameObject()->name() << ": " << t.text() << " at " << t.fontSize();
                t.SetFontSize(authored);
            }
        }
}

TEST_F(MenuScreenTest, MenuAndDialogTextMeetsTheContrastThresholds) {
    const auto& screens = Screens();
    for (bool hc : {false, true})
        for (int p = 0; p < 4; ++p) {
            if (p > 0 && hc) continue;  // high contrast is one look whatever the palette
            for (const Screen& s : screens) {
                engine::World::Get().Reset();
                AccessSettings a;
                a.palette = static_cast<AccessSettings::Palette>(p);
                a.highContrast = hc;
                AccessSettings::Apply(a);
                Build();
                s.open(menu());
                Tick(40);
                const std::string tag = std::string("menu_") + s.name + std::to_string(p) + (hc ? "_hc" : "");
                const auto measured = Measure(tag);
                EXPECT_GT(measured.size(), 0u) << tag;
                for (const Measured& m : measured) {
                    const float need = hc ? 7.0f : (m.large ? 3.0f : 4.5f);
                    EXPECT_GE(m.contrast, need) << tag << ": " << m.label << " at " << m.contrast;
                }
            }
        }
}

}  // namespace
