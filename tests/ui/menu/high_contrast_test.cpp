// High contrast on the menus: every button face comes out lighter than it was and light against
// the card or backdrop it sits on, its words dark enough to read on it at 7:1; off gives every
// colour back.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "framework/CuePalette.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UIShopDlg.h"

namespace {

// What a graphic looks like over black: its colour weighed by its alpha.
engine::Color Over(engine::Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, 1.0f}; }

// The panel a button is drawn on: its nearest ancestor with an image, else the menu's backdrop.
engine::Color PanelUnder(const engine::Button& b, const engine::Image& backdrop) {
    for (engine::Transform* t = b.transform()->parent(); t; t = t->parent())
        if (auto* img = t->gameObject()->GetComponent<engine::Image>()) return Over(img->color());
    return Over(backdrop.color());
}

class HighContrastTest : public MenuTest {
protected:
    void TearDown() override {
        AccessSettings::Apply(AccessSettings{});
        MenuTest::TearDown();
    }
    void SetContrast(bool on) {
        AccessSettings s;
        s.highContrast = on;
        AccessSettings::Apply(s);
        Tick();
    }
};

TEST_F(HighContrastTest, ButtonsComeOutLightAgainstTheirPanelWithInkWords) {
    Build();
    UIMainDlg& m = menu();
    // Every dialog open at once: their buttons are gathered and coloured whether shown or not.
    for (UIDialog* d : std::vector<UIDialog*>{m.optionDlg.get(), m.creditDlg.get(), m.exitDlg.get()}) d->Open();
    Tick();
    std::vector<engine::Button*> buttons;
    m.gameObject()->GetComponentsInChildren(buttons, true);
    ASSERT_GT(buttons.size(), 10u);
    std::vector<engine::Color> normal;
    for (engine::Button* b : buttons) normal.push_back(b->targetGraphic()->color());
    auto* backdrop = m.transform()->Find("backdrop")->gameObject()->GetComponent<engine::Image>();

    SetContrast(true);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Button& b = *buttons[i];
        SCOPED_TRACE(b.gameObject()->name());
        const engine::Color face = b.targetGraphic()->color();
        EXPECT_GT(RelativeLuminance(Over(face)), RelativeLuminance(Over(normal[i]))) << "lighter, not darker";
        const engine::Color panel = PanelUnder(b, *backdrop);
        EXPECT_GT(RelativeLuminance(Over(face)), RelativeLuminance(panel));
        EXPECT_GE(ContrastRatio(Over(face), panel), 3.0f) << "a face must stand out from its panel";
        std::vector<engine::Text*> words;
        b.gameObject()->GetComponentsInChildren(words, true);
        for (const engine::Text* t : words)
            EXPECT_GE(ContrastRatio(t->color(), Over(face)), 7.0f) << t->gameObject()->name() << ": " << t->text();
    }

    SetContrast(false);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Color c = buttons[i]->targetGraphic()->color();
        EXPECT_TRUE(c.r == normal[i].r && c.g == normal[i].g && c.b == normal[i].b && c.a == normal[i].a)
            << buttons[i]->gameObject()->name();
    }
}

}  // namespace
