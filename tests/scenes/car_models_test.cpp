#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/CarModels.h"

namespace {

// Each body must read as its own car: no two share their paint or their set of parts.
TEST(CarModels, TenBodiesDistinctByShapeAndPaint) {
    engine::World::Get().Reset();
    std::set<std::vector<std::string>> shapes;
    std::set<std::tuple<float, float, float>> paints;
    for (std::size_t i = 0; i < scene::kCarModelCount; ++i) {
        engine::GameObject* car = scene::BuildCarModel(i, nullptr);
        ASSERT_NE(car, nullptr);
        std::vector<engine::MeshRenderer*> parts;
        car->GetComponentsInChildren(parts);
        EXPECT_GE(parts.size(), 12u) << scene::CarModelName(i);
        std::vector<std::string> names;
        for (auto* p : parts) names.push_back(p->gameObject()->name());
        shapes.insert(names);
        const auto* body = car->transform()->Find("body")->gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        const auto c = body->sharedMaterial()->color;
        paints.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(shapes.size(), scene::kCarModelCount);
    EXPECT_EQ(paints.size(), scene::kCarModelCount);
    EXPECT_EQ(scene::BuildCarModel(scene::kCarModelCount, nullptr), nullptr);
    engine::World::Get().Reset();
}

}  // namespace
