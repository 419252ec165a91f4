/*
 * Builds the visible parts of scenes written in code: a Shape becomes a child object with a
 * primitive mesh and its own material, and a colour string becomes a colour with the alpha the
 * caller asks for.
 */
#include "scenes/SceneVisuals.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "framework/MathUtil.h"

#include "engine/render/MeshRenderer.h"

namespace scene {

engine::GameObject* AddShape(engine::Transform* parent, const char* name, const Shape& s) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::Transform* t = go->transform();
    t->SetLocalPosition(s.pos);
    t->SetLocalRotation(engine::Quaternion::Euler(s.euler));
    t->SetLocalScale(s.scale);
    // Additive wins over alpha and turns lighting off even when lit is left at true. A colour with
    // alpha 0.28 is Additive if the flag is set and Transparent if not; alpha 1.0 without it is
    // Opaque.
    go->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(s.type),
        engine::Material::Make(s.color, s.lit && !s.additive,
                               s.additive ? engine::RenderMode::Additive
                                          : (s.color.a < 1.0f ? engine::RenderMode::Transparent : engine::RenderMode::Opaque)));
    return go;
}

// The alpha always comes from the argument, replacing whatever the parsed colour carried.
engine::Color Hex(const char* rgb, float alpha) {
    engine::Color c = MathUtil::hexToColor(rgb);
    c.a = alpha;
    return c;
}

}  // namespace scene
