// Every sound that tells the player something has a picture too, with reduced motion on or off:
// turbo start, missile ready, an item picked up, the crash.
#include <gtest/gtest.h>

#include <functional>

#include "EmptyRoadFixture.h"

namespace {

// Each case triggers an event on a freshly built road, then ticks until its picture shows. The
// helpers and the two using-declarations are public because the test's lambdas reach them through
// a SoundCueTest&, and C++ refuses protected access through a base-class reference from the
// derived test class.
class SoundCueTest : public EmptyRoadTest {
public:
    using PlayTest::car;
    using PlayTest::dlg;

protected:
public:
    // A null ref counts as not shown, and so does an object that is active itself under an
    // inactive parent.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Places the object at the car's own x, 4 units further along z, so the two can meet.
    void Ahead(const char* path) {
        const engine::Vector3 p = car().transform()->position();
        Spawn(path, engine::Vector3(p.x, 0, p.z + 4.0f));
    }
};

TEST_F(SoundCueTest, EachTellingSoundHasAVisualCue) {
    struct Case {
        // Used only to label a failure; what is checked is the picture.
        const char* sound;
        std::function<void(SoundCueTest&)> cause;
        std::function<bool(SoundCueTest&)> seen;
    } cases[] = {
        {"turbo start", [](SoundCueTest& t) { t.dlg().AddTurbo(9, true); },
         [](SoundCueTest& t) { return t.dlg().feverTime->isOpen() && Shown(t.car().effect_shield); }},
        {"missile ready", [](SoundCueTest& t) { t.dlg().AddMissile(); },
         [](SoundCueTest& t) { return Shown(t.dlg().effectBtnMissile) && Shown(t.dlg().missileList[0]); }},
        {"item picked", [](SoundCueTest& t) { t.Ahead("Enemy/item_addspeed"); },
         [](SoundCueTest& t) { return Shown(t.dlg().effect_star) && Shown(t.dlg().imgAddSpeed); }},
        {"crash", [](SoundCueTest& t) { t.Ahead("Enemy/car_red"); },
         [](SoundCueTest& t) { return t.dlg().isDeath && Shown(t.dlg().effect_gameover); }},
    };
    // Two motion settings by four cases give eight builds, so a cue left by one case cannot
    // satisfy the next.
    for (bool reduced : {false, true}) {
        for (const Case& c : cases) {
            BuildEmptyRoad(reduced);
            c.cause(*this);
            EXPECT_GT(TickUntil([&] { return c.seen(*this); }, 60), 0)
                << c.sound << (reduced ? " with reduced motion" : "");
        }
    }
}

}  // namespace
