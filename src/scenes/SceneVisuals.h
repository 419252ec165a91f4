#pragma once
// Building blocks for scenes authored in code: a coloured primitive as a child object.
// The shape is the unit primitive scaled by the child's local scale, so moving or hiding
// a part is moving or hiding its object.
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace scene {

struct Shape {
    engine::PrimitiveType type = engine::PrimitiveType::Box;
    engine::Vector3 pos{};
    engine::Vector3 scale = engine::Vector3::one();
    engine::Color color = engine::Color::white();
    engine::Vector3 euler{};
    bool lit = true;
    bool additive = false;  // glows: exhaust, flashes, shields
};

engine::GameObject* AddShape(engine::Transform* parent, const char* name, const Shape& s);

// "#RRGGBB" colour for the model tables.
engine::Color Hex(const char* rgb, float alpha = 1.0f);

}  // namespace scene
