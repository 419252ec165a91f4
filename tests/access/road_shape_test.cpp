// Things on the road that play differently never differ by paint alone: the coin, each monster
// kind and each item is built from its own set of shapes, so a player who cannot tell their
// colours apart still tells them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "EmptyRoadFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Mesh, size along x, y, z, place and turn: all in tenths, so paint is all that is left out.
using Part = std::tuple<std::string, int, int, int, int, int, int, int, int, int>;

class RoadShapeTest : public EmptyRoadTest {
protected:
    static std::vector<Part> Shape(Enemy& e) {
        std::vector<engine::MeshRenderer*> rs;
        e.gameObject()->GetComponentsInChildren(rs, true);
        std::vector<Part> parts;
        for (engine::MeshRenderer* r : rs) {
            if (!r->mesh()) continue;
            const engine::Transform* t = r->transform();
            const engine::Vector3 s = t->lossyScale();
            const engine::Vector3 at = t->position() - e.transform()->position();
            const engine::Vector3 turn = t->localEulerAngles();
            auto tenths = [](float v) { return static_cast<int>(std::lround(v * 10.0f)); };
            auto degrees = [](float v) { return static_cast<int>(std::lround(std::fmod(v + 360.0f, 360.0f) / 5.0f)) % 72; };
            parts.emplace_back(r->mesh()->name(), tenths(std::fabs(s.x)), tenths(std::fabs(s.y)), tenths(std::fabs(s.z)),
                               tenths(at.x), tenths(at.y), tenths(at.z), degrees(turn.x), degrees(turn.y), degrees(turn.z));
        }
        std::sort(parts.begin(), parts.end());
        return parts;
    }
};

TEST_F(RoadShapeTest, CoinMonstersAndItemsEachHaveTheirOwnShape) {
    const char* const kinds[] = {"Enemy/gold",         "Enemy/mob_bunny",      "Enemy/mob_comet",     "Enemy/mob_ghost",
                                 "Enemy/mob_jelly",    "Enemy/mob_mole",       "Enemy/mob_slime",     "Enemy/item_addspeed",
                                 "Enemy/item_minspeed", "Enemy/item_keyinverse", "Enemy/item_missile", "Enemy/item_turbo"};
    BuildEmptyRoad(false);
    const engine::Vector3 ahead = car().transform()->position() + engine::Vector3(0, 0, 80);
    std::vector<std::vector<Part>> shapes;
    for (const char* k : kinds) {
        Enemy* e = Spawn(k, ahead);
        ASSERT_NE(e, nullptr) << k;
        shapes.push_back(Shape(*e));
        EXPECT_FALSE(shapes.back().empty()) << k;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_NE(shapes[i], shapes[j]) << kinds[i] << " and " << kinds[j] << " differ by colour only";
}

}  // namespace
