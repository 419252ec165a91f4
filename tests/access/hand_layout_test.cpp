// The play controls in both layouts: big enough for a thumb, clear of each other and of the
// screen's edge, within one thumb's reach in the one-hand layout, and each acting on one short
// tap (no hold, no second press).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "framework/AccessSettings.h"
#include "game/PlayFixture.h"
#include "ui/play/UIHandLayout.h"

namespace {

// 720 reference pixels span a 360-point-wide phone: two pixels to the point.
constexpr float kMinTarget = 44.0f * 2.0f;
const char* const kControls[] = {"btnLeft", "btnRight", "btnMissile", "btnPause"};

class HandLayoutTest : public PlayTest {
protected:
    void BuildWith(bool leftHanded) {
        AccessSettings s;
        s.leftHanded = leftHanded;
        AccessSettings::Apply(s);
        Build();
        Tick();
    }
    engine::UiRect RectOf(const char* name) {
        engine::Transform* t = dlg().transform()->Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? t->gameObject()->GetComponent<engine::RectTransform>()->canvasRect() : engine::UiRect{};
    }
    // A press and its release on the next tick, at the centre of a control.
    void Tap(const char* name) {
        const engine::UiRect r = RectOf(name);
        engine::InputCommand cmd;
        cmd.pointerX = r.x + r.w / 2;
        cmd.pointerY = 1280.0f - (r.y + r.h / 2);
        cmd.pointerDown = cmd.pointerPressed = true;
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
        cmd.pointerDown = cmd.pointerPressed = false;
        cmd.pointerReleased = true;
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
        Tick();
    }
};

TEST_F(HandLayoutTest, ControlsAreThumbSizedApartAndOnScreenInBothLayouts) {
    for (bool leftHanded : {false, true}) {
        BuildWith(leftHanded);
        SCOPED_TRACE(leftHanded ? "left hand" : "two thumbs");
        std::vector<engine::UiRect> rects;
        for (const char* n : kControls) {
            const engine::UiRect r = RectOf(n);
            EXPECT_GE(r.w, kMinTarget) << n;
            EXPECT_GE(r.h, kMinTarget) << n;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 720 && r.y + r.h <= 1280) << n;
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const engine::UiRect &a = rects[i], &b = rects[j];
                EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
                    << kControls[i] << " overlaps " << kControls[j];
            }
        const engine::UiRect left = RectOf("btnLeft"), right = RectOf("btnRight"), missile = RectOf("btnMissile");
        EXPECT_LT(left.x, right.x) << "the left arrow stays on the left of the right one";
        if (leftHanded) {
            // Steering and the missile all within the left half, near the bottom.
            for (const engine::UiRect& r : {left, right, missile}) {
                EXPECT_LE(r.x + r.w, 360.0f);
                EXPECT_LE(r.y + r.h, 640.0f);
            }
        } else {
            EXPECT_LT(left.x + left.w, missile.x);
            EXPECT_GT(right.x, missile.x + missile.w);
        }
        engine::World::Get().Reset();
    }
}

TEST_F(HandLayoutTest, SwitchingTakesHoldMidRun) {
    BuildWith(false);
    const float before = RectOf("btnRight").x;
    AccessSettings s = AccessSettings::Current();
    s.leftHanded = true;
    AccessSettings::Apply(s);
    Tick();
    EXPECT_LT(RectOf("btnRight").x, before);
    EXPECT_LE(RectOf("btnRight").x + RectOf("btnRight").w, 360.0f);
}

TEST_F(HandLayoutTest, EveryControlActsOnOneShortTap) {
    for (bool leftHanded : {false, true}) {
        BuildWith(leftHanded);
        SCOPED_TRACE(leftHanded ? "left hand" : "two thumbs");
        const int lane = car().getIndex();
        Tap("btnLeft");
        EXPECT_EQ(car().getIndex(), lane - 1);
        Tap("btnRight");
        EXPECT_EQ(car().getIndex(), lane);
        dlg().AddMissile();
        Tap("btnMissile");
        EXPECT_EQ(dlg().run().missileCount(), 0);
        Tap("btnPause");
        EXPECT_TRUE(dlg().pauseDlg->isOpen());
        engine::World::Get().Reset();
    }
}

}  // namespace
