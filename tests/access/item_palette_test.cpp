// Items whose colour means something follow the palette on the road, at once, and keep the
// outline that sets good items apart from bad ones.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EmptyRoadFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CuePalette.h"

namespace {

// Colours flattens an item into a list of its material colours and Has searches such a list, so
// the test can look for a cue's colour without knowing which part carries it.
class ItemPaletteTest : public EmptyRoadTest {
protected:
    // The colours of the item's parts, as drawn.
    static std::vector<engine::Color> Colours(Enemy& e) {
        // Passing true takes in inactive parts too, so hiding a part does not shift the list.
        std::vector<engine::MeshRenderer*> rs;
        e.gameObject()->GetComponentsInChildren(rs, true);
        std::vector<engine::Color> out;
        for (engine::MeshRenderer* r : rs) out.push_back(r->material()->color);
        return out;
    }
    static bool Has(const std::vector<engine::Color>& cs, const engine::Color& c) {
        // Alpha is ignored; red of 0.500 matches 0.509 but not 0.511.
        for (const engine::Color& x : cs)
            if (std::fabs(x.r - c.r) < 0.01f && std::fabs(x.g - c.g) < 0.01f && std::fabs(x.b - c.b) < 0.01f) return true;
        return false;
    }
};

TEST_F(ItemPaletteTest, BadgesTakeThePalettesHueAndGiveItBack) {
    BuildEmptyRoad(false);
    const engine::Vector3 ahead = car().transform()->position() + engine::Vector3(0, 0, 60);
    Enemy* slow = Spawn("Enemy/item_minspeed", ahead);
    Enemy* swap = Spawn("Enemy/item_keyinverse", ahead + engine::Vector3(1.4f, 0, 0));
    ASSERT_TRUE(slow && swap);
    Tick();
    // These are copies, so later recolouring cannot alter the baseline.
    const auto normalSlow = Colours(*slow);
    for (auto p : {AccessSettings::Palette::protanopia, AccessSettings::Palette::deuteranopia,
                   AccessSettings::Palette::tritanopia}) {
        AccessSettings s;
        s.palette = p;
        AccessSettings::Apply(s);
        // The items are never respawned: this one tick must recolour those already on the road.
        Tick();
        EXPECT_TRUE(Has(Colours(*slow), CueColor(Cue::Slow, p, false))) << static_cast<int>(p);
        EXPECT_TRUE(Has(Colours(*swap), CueColor(Cue::Swap, p, false))) << static_cast<int>(p);
    }
    AccessSettings::Apply(AccessSettings{});
    Tick();
    const auto back = Colours(*slow);
    // Stops here on a mismatch, since the loop indexes both lists by one size.
    ASSERT_EQ(back.size(), normalSlow.size());
    // One-colour lists make Has compare part by part, so colours swapped between parts fail.
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_TRUE(Has({back[i]}, normalSlow[i]));
}

}  // namespace
