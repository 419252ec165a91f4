// The main menu in windows of any shape and at both text sizes: every button and the best-score
// box on screen and apart from each other (a wide window once slid the advert button over Ranking
// and hid the best score; large text once pushed Achievements under the advert button).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "WindowSizes.h"
#include "MenuFixture.h"
#include "framework/AccessSettings.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

bool Apart(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

class MenuFitTest : public MenuTest {
protected:
    void TearDown() override {
        engine::World::Get().Reset();
        engine::setRenderDevice(nullptr);
        AccessSettings::Apply(AccessSettings{});
        MenuTest::TearDown();
    }
    std::unique_ptr<engine::NullRenderDevice> m_device;
};

TEST_F(MenuFitTest, ButtonsAndTheBestScoreStayOnScreenAndApartInEveryWindow) {
    for (const float textScale : {1.0f, 2.0f})
    for (const WindowSize window : kWindows) {
        char label[48];
        std::snprintf(label, sizeof label, "%dx%d%s, text %.1f", window.w, window.h, window.phone ? " phone" : "",
                      textScale);
        SCOPED_TRACE(label);
        AccessSettings large;
        large.textScale = textScale;
        AccessSettings::Apply(large);
        const engine::PixelRect picture = PictureIn(window);
        m_device = std::make_unique<engine::NullRenderDevice>(picture.w, picture.h);
        engine::setRenderDevice(m_device.get());
        Build();

        std::vector<std::pair<std::string, engine::UiRect>> boxes;
        std::vector<engine::Selectable*> selectables;
        menu().gameObject()->GetComponentsInChildren(selectables);
        for (engine::Selectable* s : selectables)
            boxes.emplace_back(s->gameObject()->name(), s->GetComponent<engine::RectTransform>()->canvasRect());
        engine::Transform* best = menu().transform()->Find("menu/best");
        ASSERT_NE(best, nullptr);
        boxes.emplace_back("best", best->gameObject()->GetComponent<engine::RectTransform>()->canvasRect());
        ASSERT_GE(boxes.size(), 8u) << "the menu's buttons were found";

        const engine::Vector2 canvas = menu().GetComponent<engine::Canvas>()->size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const engine::UiRect& a = boxes[i].second;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= canvas.x && a.y + a.h <= canvas.y)
                << boxes[i].first << " leaves the screen";
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(Apart(a, boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
        }
        engine::World::Get().Reset();
    }
}

}  // namespace
