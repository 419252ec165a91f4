/*
 * Collects the child meshes painted in the authored colour once, at wake-up, then repaints just
 * those when the object is enabled or the settings revision changes.
 */
#include "game/ItemPalette.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

bool SameHue(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

}  // namespace

void ItemPalette::Awake() {
    std::vector<engine::MeshRenderer*> all;
    gameObject()->GetComponentsInChildren(all, true);
    // Matching relies on the authored colours, so it has to come before a repaint changes them.
    for (engine::MeshRenderer* r : all)
        if (SameHue(r->material()->color, authored)) m_parts.push_back(r);
}

void ItemPalette::Update() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void ItemPalette::Apply() {
    m_applied = AccessSettings::revision();
    const AccessSettings s = AccessSettings::Current();
    const engine::Color hue =
        s.palette == AccessSettings::Palette::normal ? authored : CueColor(cue, s.palette, false);
    for (engine::MeshRenderer* r : m_parts) {
        // Each part keeps its own alpha; only the hue is replaced.
        engine::Color c = hue;
        c.a = r->material()->color.a;
        r->material()->color = c;
    }
}
