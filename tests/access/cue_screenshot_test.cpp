// The HUD drawn for real and looked at through each palette, grayscale and the three kinds of
// colour vision deficiency: the speed-up, slow-down and swapped-keys indicators still differ by
// the shape of their icons, the player's own palette keeps their colours apart, and text
// contrast measured on the pixels meets the thresholds.
#include <gtest/gtest.h>

#include <string>

#include "ColourVision.h"
#include "Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "game/PlayFixture.h"

using cvd::Vision;

namespace {

const char* const kPills[] = {"imgAddSpeed", "imgMinSpeed", "imgKeyInverse"};

struct Box {
    int x0, y0, x1, y1;
};

class CueScreenshotTest : public AccessWindowTest<PlayTest> {
protected:
    cvd::Image Shot(AccessSettings::Palette palette, bool highContrast, const std::string& name) {
        engine::World::Get().Reset();
        AccessSettings s;
        s.palette = palette;
        s.highContrast = highContrast;
        AccessSettings::Apply(s);
        Build();
        Tick();  // the first frame closes every indicator
        dlg().OpenAddSpeed();
        dlg().OpenMinSpeed();
        dlg().OpenKeyInverse();
        Tick(40);  // past the fade-in
        return Capture(name);
    }

    Box BoxOf(const std::string& path, const cvd::Image& img) {
        engine::Transform* t = dlg().transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        const engine::UiRect r = t->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        const float sx = static_cast<float>(img.w) / 720.0f, sy = static_cast<float>(img.h) / 1280.0f;
        return {static_cast<int>(r.x * sx) + 1, static_cast<int>((1280.0f - r.y - r.h) * sy) + 1,
                static_cast<int>((r.x + r.w) * sx) - 1, static_cast<int>((1280.0f - r.y) * sy) - 1};
    }

    // The icon as the viewer's eye separates it from its pill: pixels clearly darker than the
    // pill's own colour, taken at the pill's edge beside the icon.
    static std::vector<bool> Mask(const cvd::Image& img, Box b, float pillLum) {
        std::vector<bool> m;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) m.push_back(cvd::Contrast(cvd::Luminance(img.at(x, y)), pillLum) > 2.0f &&
                                                          cvd::Luminance(img.at(x, y)) < pillLum);
        return m;
    }
};

TEST_F(CueScreenshotTest, IndicatorsDifferByShapeAndKeepTheirColoursApartInEveryPalette) {
    const Vision visions[] = {Vision::Normal, Vision::Gray, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
    const Vision own[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
    for (int p = 0; p < 4; ++p) {
        const cvd::Image shot = Shot(static_cast<AccessSettings::Palette>(p), false, "hud_palette" + std::to_string(p));
        ASSERT_GT(shot.w, 0);
        for (Vision v : visions) {
            SCOPED_TRACE("palette " + std::to_string(p) + ", vision " + std::to_string(static_cast<int>(v)));
            const cvd::Image seen = shot.Seen(v);
            std::vector<std::vector<bool>> masks;
            std::vector<cvd::Rgb> pillColours;
            for (const char* pill : kPills) {
                const Box icon = BoxOf(std::string(pill) + "/icon", seen);
                const Box whole = BoxOf(pill, seen);
                // The pill's colour a little right of the icon, between icon and word.
                const cvd::Rgb fill = seen.at(icon.x1 + 3, (whole.y0 + whole.y1) / 2);
                pillColours.push_back(fill);
                masks.push_back(Mask(seen, icon, cvd::Luminance(fill)));
                int on = 0;
                for (bool b : masks.back()) on += b;
                EXPECT_GT(on, static_cast<int>(masks.back().size()) / 8) << pill << ": its icon must show";
            }
            for (std::size_t i = 0; i < masks.size(); ++i)
                for (std::size_t j = i + 1; j < masks.size(); ++j) {
                    std::size_t differ = 0, n = std::min(masks[i].size(), masks[j].size());
                    for (std::size_t k = 0; k < n; ++k) differ += masks[i][k] != masks[j][k];
                    EXPECT_GT(differ, n / 6) << kPills[i] << " and " << kPills[j] << " look alike";
                }
            if (v == own[p]) {
                // The palette made for this vision keeps the three hues apart as well.
                for (std::size_t i = 0; i < pillColours.size(); ++i)
                    for (std::size_t j = i + 1; j < pillColours.size(); ++j) {
                        const cvd::Rgb a = pillColours[i], b = pillColours[j];
                        const float d = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
                        EXPECT_GT(d, 0.12f) << kPills[i] << " and " << kPills[j] << " share a colour";
                    }
            }
        }
    }
}

// Where the eye finds outlines: neighbouring pixels whose luminance differs clearly. A cue that
// only changes colour keeps its outlines where they were; one that changes shape moves them.
std::vector<bool> Edges(const cvd::Image& img, Box b) {
    std::vector<bool> m;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const float l = cvd::Luminance(img.at(x, y));
            m.push_back(cvd::Contrast(l, cvd::Luminance(img.at(x + 1, y))) > 1.3f ||
                        cvd::Contrast(l, cvd::Luminance(img.at(x, y + 1))) > 1.3f);
        }
    return m;
}

// Outline pixels present in one state and not the other, as a share of the region.
float ShapeChange(const cvd::Image& a, const cvd::Image& b, Box box, Vision v) {
    const auto ea = Edges(a.Seen(v), box), eb = Edges(b.Seen(v), box);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < ea.size(); ++i) differ += ea[i] != eb[i];
    return static_cast<float>(differ) / static_cast<float>(std::max<std::size_t>(1, ea.size()));
}

Box Union(Box a, Box b) { return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)}; }

// The missile button ready and empty, the gauge full and one short of it, and the turbo's
// draining gauge beside a charging one at the same fill: each pair told apart by outlines alone,
// in every palette and through grayscale and each kind of colour vision deficiency.
TEST_F(CueScreenshotTest, MissileReadyFullGaugeAndTurboDifferByShape) {
    const Vision visions[] = {Vision::Normal, Vision::Gray, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
    for (int p = 0; p < 4; ++p) {
        auto fresh = [&] {
            engine::World::Get().Reset();
            AccessSettings s;
            s.palette = static_cast<AccessSettings::Palette>(p);
            AccessSettings::Apply(s);
            Build();
            Tick();
        };
        const std::string tag = std::to_string(p);
        fresh();
        Tick(40);
        const cvd::Image empty = Capture("missile_empty" + tag);
        const Box button = Union(BoxOf("btnMissile", empty), BoxOf("missile_0", empty));
        const Box missileBox{button.x0 - 20, button.y0, button.x1 + 20, button.y1};
        dlg().AddTurbo(UIPlayDlg::kTurboStartCount - 2, false);  // seven of eight marks
        Tick();
        const cvd::Image almost = Capture("gauge_almost" + tag);
        dlg().AddTurbo(1, false);
        Tick();
        const cvd::Image full = Capture("gauge_full" + tag);
        const Box gauge = BoxOf("gauge", full);
        // The last quarter of the gauge and past its end, where a full gauge differs.
        const Box gaugeBox{gauge.x0 + (gauge.x1 - gauge.x0) * 3 / 4, gauge.y0 - 10, gauge.x1 + 34, gauge.y1 + 10};

        fresh();
        dlg().AddMissile();
        Tick(40);
        const cvd::Image ready = Capture("missile_ready" + tag);

        fresh();
        Tick(20);
        dlg().AddTurbo(UIPlayDlg::kTurboStartCount, false);
        Tick(20);
        ASSERT_TRUE(dlg().isTurbo());
        const cvd::Image turbo = Capture("gauge_turbo" + tag);
        // Against the charging gauge at seven marks, only where both are filled, so the road
        // behind plays no part (the turbo has drained less than that after a third of a second).
        const Box filled{gauge.x0 + 8, gauge.y0 + 4, gauge.x0 + (gauge.x1 - gauge.x0) * 7 / 8 - 8, gauge.y1 - 4};
        const cvd::Image& charging = almost;

        for (Vision v : visions) {
            SCOPED_TRACE("palette " + tag + ", vision " + std::to_string(static_cast<int>(v)));
            EXPECT_GT(ShapeChange(empty, ready, missileBox, v), 0.05f) << "missile ready";
            EXPECT_GT(ShapeChange(almost, full, gaugeBox, v), 0.05f) << "gauge full";
            EXPECT_GT(ShapeChange(charging, turbo, filled, v), 0.10f) << "turbo gauge";
        }
    }
}

// Dark words on the indicator pills, measured on the pixels: their darkest stroke against the
// pill's colour beside them.
TEST_F(CueScreenshotTest, IndicatorTextContrastMeetsTheThresholds) {
    for (bool hc : {false, true}) {
        for (int p = 0; p < 4; ++p) {
            const cvd::Image shot = Shot(static_cast<AccessSettings::Palette>(p), hc, "hud_contrast" + std::to_string(p) + (hc ? "_hc" : ""));
            ASSERT_GT(shot.w, 0);
            for (const char* pill : kPills) {
                const Box text = BoxOf(std::string(pill) + "/text", shot);
                const Box icon = BoxOf(std::string(pill) + "/icon", shot);
                const float fill = cvd::Luminance(shot.at(icon.x1 + 3, (text.y0 + text.y1) / 2));
                float darkest = 1.0f;
                for (int y = text.y0; y < text.y1; ++y)
                    for (int x = text.x0; x < text.x1; ++x) darkest = std::min(darkest, cvd::Luminance(shot.at(x, y)));
                EXPECT_GE(cvd::Contrast(darkest, fill), hc ? 7.0f : 4.5f) << pill << " palette " << p << (hc ? " high contrast" : "");
            }
        }
    }
}

// White and gold words over the panels that float on the road, measured on the pixels of a
// bright frame (sky and road behind the top bar) and a later one: the text's own colour against
// the brightest thing behind its strokes, rendered once without the words. Every HUD text is
// large (36 px and more at 1080p), so 3:1; with high contrast, 7:1.
TEST_F(CueScreenshotTest, HudTextContrastOverTheRoad) {
    const char* const labels[] = {"distance/textScore", "wallet/textGold", "gauge/label", "btnLeft/keyPrompt/text",
                                  "btnRight/keyPrompt/text"};
    for (bool hc : {false, true}) {
        engine::World::Get().Reset();
        AccessSettings s;
        s.highContrast = hc;
        AccessSettings::Apply(s);
        Build();
        Tick(40);
        for (int frame = 0; frame < 2; ++frame) {
            if (frame == 1) Tick(240);
            const std::string tag = std::string(hc ? "hc" : "normal") + std::to_string(frame);
            const cvd::Image with = Capture("hud_text_" + tag);
            std::vector<engine::Text*> texts;
            for (const char* l : labels) {
                engine::Transform* t = dlg().transform()->Find(l);
                ASSERT_NE(t, nullptr) << l;
                texts.push_back(t->gameObject()->GetComponent<engine::Text>());
                texts.back()->SetEnabled(false);
            }
            const cvd::Image without = Capture("hud_back_" + tag);
            for (engine::Text* t : texts) t->SetEnabled(true);
            ASSERT_GT(with.w, 0);
            for (const char* l : labels) {
                const Box b = BoxOf(l, with);
                float text = 0, back = 0;
                // Only where the words (and their outline) are drawn.
                for (int y = b.y0; y < b.y1; ++y)
                    for (int x = b.x0; x < b.x1; ++x) {
                        const float lw = cvd::Luminance(with.at(x, y)), lb = cvd::Luminance(without.at(x, y));
                        if (std::fabs(lw - lb) < 0.02f) continue;
                        text = std::max(text, lw);
                        back = std::max(back, lb);
                    }
                EXPECT_GE(cvd::Contrast(text, back), hc ? 7.0f : 3.0f) << l << " in " << tag;
            }
        }
    }
}

}  // namespace
