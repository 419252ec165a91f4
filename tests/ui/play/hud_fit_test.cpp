// The play screen in windows of any shape: the picture keeps the portrait shape in a desktop
// window and fills a phone's or tablet's screen, and nothing the HUD draws during a run covers
// the car, in either control layout and in any lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "WindowSizes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/AccessSettings.h"
#include "game/PlayFixture.h"
#include "ui/play/PlayWidgets.h"

namespace {

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const engine::UiRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return text;
}

std::string Describe(WindowSize window, const char* layout = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d%s%s", window.w, window.h, window.phone ? " phone" : "", layout);
    return text;
}

struct HudPiece {
    std::string name;
    engine::UiRect rect;
};

class HudFitTest : public PlayTest {
  protected:
    void TearDown() override {
        engine::setRenderDevice(nullptr);
        PlayTest::TearDown();
    }

    void BuildIn(WindowSize window, bool leftHanded, float textScale) {
        const engine::PixelRect picture = PictureIn(window);
        m_device = std::make_unique<engine::NullRenderDevice>(picture.w, picture.h);
        engine::setRenderDevice(m_device.get());
        AccessSettings s;
        s.leftHanded = leftHanded;
        s.textScale = textScale;
        AccessSettings::Apply(s);
        Build();
        Tick(2);
    }

    // Everything that can show during a run at once: the rounds, the buff pills, the talk bubble
    // and the turbo banner as well as the bars and buttons that are always there.
    void ShowEverything() {
        for (auto& round : dlg().missileList) round->SetActive(true);
        dlg().imgAddSpeed->SetActive(true);
        dlg().imgMinSpeed->SetActive(true);
        for (auto& swapped : dlg().imgKeyInverse) swapped->SetActive(true);
        dlg().gaugeFullMark->SetActive(true);
        dlg().talk->Open("Turbo time!");
        dlg().feverTime->Open();
    }

    // Visible pieces of the HUD canvas in canvas units; full-screen layers (the fade, the turbo
    // glow's frame) are not pieces.
    std::vector<HudPiece> HudPieces() {
        std::vector<engine::Graphic*> graphics;
        dlg().gameObject()->GetComponentsInChildren(graphics);
        std::vector<HudPiece> out;
        for (engine::Graphic* g : graphics) {
            if (!g->enabled() || !g->gameObject()->activeInHierarchy()) continue;
            const auto* rt = g->gameObject()->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            const engine::UiRect r = rt->canvasRect();
            if (r.w >= 700 || r.h >= 1200) continue;
            out.push_back({g->gameObject()->name(), r});
        }
        return out;
    }

    // The car's bounds as the camera draws them, in canvas units.
    engine::UiRect CarOnScreen() {
        const engine::Camera* cam = engine::Camera::main();
        EXPECT_NE(cam, nullptr);
        const float scale = dlg().GetComponent<engine::Canvas>()->scaleFactor();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::vector<engine::MeshRenderer*> renderers;
        car().gameObject()->GetComponentsInChildren(renderers);
        for (engine::MeshRenderer* mr : renderers) {
            if (!mr->isVisible()) continue;
            const engine::Vector3 lo = mr->mesh()->boundsMin(), hi = mr->mesh()->boundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                            corner & 4 ? hi.z : lo.z};
                const engine::Vector3 p = cam->WorldToScreenPoint(mr->transform()->TransformPoint(local));
                x0 = std::min(x0, p.x / scale), x1 = std::max(x1, p.x / scale);
                y0 = std::min(y0, p.y / scale), y1 = std::max(y1, p.y / scale);
            }
        }
        EXPECT_LT(x0, x1) << "the car draws something";
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::unique_ptr<engine::NullRenderDevice> m_device;
};

TEST_F(HudFitTest, ThePictureKeepsThePortraitShapeInsideEveryWindow) {
    for (const WindowSize window : kWindows) {
        if (window.phone) continue;
        SCOPED_TRACE(Describe(window));
        const engine::PixelRect p = engine::ReferencePicture(window.w, window.h);
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= window.w && p.y + p.h <= window.h);
        EXPECT_TRUE(p.w == window.w || p.h == window.h) << "as large as the window lets it be";
        EXPECT_NEAR(float(p.w) / float(p.h), 720.0f / 1280.0f, 1.0f / float(p.h));
        EXPECT_LE(std::abs((window.w - p.w) - 2 * p.x), 1) << "centred";
        EXPECT_LE(std::abs((window.h - p.h) - 2 * p.y), 1) << "centred";
    }
}

// No bars on a phone; a screen beyond the shapes the layouts are made for keeps the nearest of
// them, and a landscape page is a desktop browser's window.
TEST_F(HudFitTest, APhonesPictureIsItsWholeScreen) {
    const struct {
        WindowSize screen;
        engine::PixelRect picture;
    } cases[] = {
        {{360, 800}, {0, 0, 360, 800}},  {{390, 844}, {0, 0, 390, 844}},   {{412, 915}, {0, 0, 412, 915}},
        {{768, 1024}, {0, 0, 768, 1024}}, {{1170, 2532}, {0, 0, 1170, 2532}},
        {{300, 800}, {0, 50, 300, 700}},  // taller than 9:21
        {{900, 1000}, {75, 0, 750, 1000}},  // squarer than 3:4
        {{1280, 720}, {437, 0, 405, 720}},  // landscape: the portrait picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.screen));
        EXPECT_EQ(engine::PhonePicture(c.screen.w, c.screen.h), c.picture);
    }
}

TEST_F(HudFitTest, NoHudPieceCoversTheCarInAnyWindowLayoutTextSizeOrLane) {
    for (const WindowSize window : kWindows)
        for (const bool leftHanded : {false, true})
            for (const float textScale : {1.0f, 2.0f}) {
                SCOPED_TRACE(Describe(window, leftHanded ? " left hand" : " two thumbs"));
                SCOPED_TRACE(textScale);
                BuildIn(window, leftHanded, textScale);
                for (int lane = 0; lane < 4; ++lane) {
                    car().SetMover(lane);
                    Tick(45);
                    ShowEverything();
                    const engine::UiRect carRect = CarOnScreen();
                    for (const HudPiece& piece : HudPieces())
                        EXPECT_FALSE(Overlap(piece.rect, carRect))
                            << piece.name << " " << Describe(piece.rect) << " covers the car "
                            << Describe(carRect) << " in lane " << lane;
                }
                engine::World::Get().Reset();
            }
}

}  // namespace
