#include "scenes/PlayRoad.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/AccessSettings.h"
#include "game/RunState.h"
#include "game/StageContent.h"
#include "game/StageGenerator.h"
#include "scenes/SceneVisuals.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace scene {
namespace {

const engine::Color kSky = Hex("#8FD3FF");
const engine::Color kAsphalt = Hex("#3C4150");
const engine::Color kKerbA = Hex("#E53935");
const engine::Color kKerbB = Hex("#F5F5F5");
const engine::Color kGrass = Hex("#7CCB5B");
const engine::Color kLine = Hex("#FFFFFF");

constexpr float kRoadHalfWidth = 2.9f;  // four lanes of 1.4 and a little shoulder
constexpr float L = PlayRoad::kSegmentLength;
constexpr float kKeptBehind = 10.0f;  // a slab stays until it lies wholly this far behind the car
constexpr int kNotPainted = std::numeric_limits<int>::min();

engine::MeshRenderer* Renderer(GameObject* go) { return go->GetComponent<engine::MeshRenderer>(); }

// Asphalt, left verge, right verge: `length` long from z0 along the slab.
std::array<engine::MeshRenderer*, 3> AddGround(engine::Transform* t, float z0, float length) {
    const float mid = z0 + length * 0.5f;
    return {Renderer(AddShape(t, "asphalt", {PrimitiveType::Box, {0, -0.05f, mid}, {kRoadHalfWidth * 2, 0.1f, length}, kAsphalt})),
            Renderer(AddShape(t, "grass", {PrimitiveType::Box, {-(kRoadHalfWidth + 15.0f), -0.08f, mid}, {30.0f, 0.1f, length}, kGrass})),
            Renderer(AddShape(t, "grass", {PrimitiveType::Box, {kRoadHalfWidth + 15.0f, -0.08f, mid}, {30.0f, 0.1f, length}, kGrass}))};
}

void Colour(const std::array<engine::MeshRenderer*, 3>& ground, const RoadLook& look) {
    const engine::Color colours[] = {look.road, look.verge, look.verge};
    for (std::size_t i = 0; i < ground.size(); ++i)
        if (ground[i]) ground[i]->sharedMaterial()->color = colours[i];
}

void BuildSegment(engine::Transform* t, int index) {
    for (float side : {-1.0f, 1.0f}) {
        AddShape(t, "edge", {PrimitiveType::Box, {side * (kRoadHalfWidth - 0.12f), 0.002f, L * 0.5f}, {0.08f, 0.01f, L}, kLine, {}, false});
        // Kerb blocks alternate colour, so speed reads from the side of the screen.
        for (int k = 0; k < 10; ++k) {
            AddShape(t, "kerb",
                     {PrimitiveType::Box, {side * (kRoadHalfWidth + 0.15f), 0.03f, 1.5f + 3.0f * static_cast<float>(k)}, {0.3f, 0.1f, 3.0f},
                      (k % 2) ? kKerbA : kKerbB});
        }
    }
    // Dashed dividers between the four lanes.
    for (float x : {-1.4f, 0.0f, 1.4f}) {
        for (int d = 0; d < 5; ++d)
            AddShape(t, "dash", {PrimitiveType::Box, {x, 0.002f, 3.0f + 6.0f * static_cast<float>(d)}, {0.08f, 0.01f, 3.0f}, kLine, {}, false});
    }
    // Roadside props: trees and lamp posts, varied by slab so the scenery does not repeat.
    for (int p = 0; p < 3; ++p) {
        const float z = 5.0f + 10.0f * static_cast<float>(p) + static_cast<float>((index * 7 + p * 3) % 5);
        const float side = ((index + p) % 2) ? 1.0f : -1.0f;
        const float x = side * (kRoadHalfWidth + 2.0f + static_cast<float>((index + p) % 3));
        AddShape(t, "trunk", {PrimitiveType::Cylinder, {x, 0.6f, z}, {0.25f, 0.6f, 0.25f}, Hex("#8D6E63")});
        AddShape(t, "crown", {PrimitiveType::Sphere, {x, 1.7f, z}, {1.5f, 1.6f, 1.5f}, ((index + p) % 3) ? Hex("#388E3C") : Hex("#66BB6A")});
        const float lx = -side * (kRoadHalfWidth + 0.8f);
        AddShape(t, "post", {PrimitiveType::Cylinder, {lx, 1.2f, z + 4.0f}, {0.1f, 1.2f, 0.1f}, Hex("#B0BEC5")});
        AddShape(t, "lamp", {PrimitiveType::Box, {lx + side * 0.3f, 2.42f, z + 4.0f}, {0.7f, 0.08f, 0.18f}, Hex("#FFF59D"), {}, false});
    }
}

}  // namespace

void PlayRoad::Awake() {
    for (int i = 0; i < kSegmentCount; ++i) {
        GameObject* seg = GameObject::Create("road_" + std::to_string(i), transform());
        m_ground.push_back(AddGround(seg->transform(), 0.0f, L));
        BuildSegment(seg->transform(), i);
        segments.emplace_back(seg);
    }
    GameObject* blend = GameObject::Create("blend", transform());
    for (int s = 0; s < kBlendStrips; ++s)
        m_blendPieces[static_cast<std::size_t>(s)] =
            AddGround(blend->transform(), L * static_cast<float>(s) / kBlendStrips, L / kBlendStrips);
    blend->SetActive(false);
    m_blend = blend;
    m_paintedFor.assign(segments.size(), kNotPainted);
    m_highContrast = AccessSettings::Current().highContrast;
    m_settingsApplied = AccessSettings::revision();
    LayAround(0.0f);
}

void PlayRoad::LateUpdate() {
    if (m_settingsApplied != AccessSettings::revision()) {
        m_settingsApplied = AccessSettings::revision();
        m_highContrast = AccessSettings::Current().highContrast;
        for (std::size_t slot = 0; slot < segments.size(); ++slot)
            if (m_paintedFor[slot] != kNotPainted) Paint(slot, m_paintedFor[slot]);
    }
    if (!car) return;
    // A crashed car is thrown off the road and drifts on for as long as the result dialog
    // waits; a continue puts it back where it crashed, and the road must still be there.
    if (run && run->isDeath) return;
    LayAround(car->transform()->position().z);
}

void PlayRoad::LayAround(float z) {
    const int first = static_cast<int>(std::ceil((z - kKeptBehind - L) / L));
    for (int k = first; k < first + kSegmentCount; ++k) {
        const auto slot = static_cast<std::size_t>(SlotOf(k));
        const auto& seg = segments[slot];
        if (!seg || m_paintedFor[slot] == k) continue;
        seg->transform()->SetPosition({0.0f, 0.0f, L * static_cast<float>(k)});
        Paint(slot, k);
    }
}

int PlayRoad::SlotOf(int k) {
    // Slab i starts one slab behind the start line, at k = i - 1.
    return ((k + 1) % kSegmentCount + kSegmentCount) % kSegmentCount;
}

bool PlayRoad::LookOfSet(std::int32_t set, RoadLook& look) const {
    const StageData* data = stage_content::Data();
    if (!data || set < 0 || set >= kTileSetCount) return false;
    look = RoadLook::Of(data->sets[static_cast<std::size_t>(set)], m_highContrast);
    return true;
}

void PlayRoad::Paint(std::size_t slot, int k) {
    m_paintedFor[slot] = k;
    if (!stage) return;  // the authored look
    const float z0 = L * static_cast<float>(k);
    RoadLook from, to;
    if (!LookOfSet(stage->SetAt(z0 - L), from) || !LookOfSet(stage->SetAt(z0), to)) return;
    const bool blends = stage->SetAt(z0 - L) != stage->SetAt(z0);
    for (engine::MeshRenderer* r : m_ground[slot])
        if (r) r->SetEnabled(!blends);
    if (!blends) {
        Colour(m_ground[slot], to);
        if (m_blendSlot == static_cast<int>(slot)) {
            m_blendSlot = -1;
            if (m_blend) m_blend->SetActive(false);
        }
        return;
    }
    m_blendSlot = static_cast<int>(slot);
    if (!m_blend) return;
    m_blend->transform()->SetPosition({0.0f, 0.0f, z0});
    m_blend->SetActive(true);
    for (int s = 0; s < kBlendStrips; ++s)
        Colour(m_blendPieces[static_cast<std::size_t>(s)],
               RoadLook::Blend(from, to, (static_cast<float>(s) + 0.5f) / static_cast<float>(kBlendStrips)));
}

void AttachCamera(GameObject* cameraObject) {
    cameraObject->SetTag("MainCamera");
    auto* cam = cameraObject->AddComponent<engine::Camera>();
    cam->SetFieldOfView(55.0f);
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(220.0f);
    cam->SetBackgroundColor(kSky);
    cam->SetFog(true, kSky, 70.0f, 200.0f);
    // The sun: from high behind the camera's right shoulder, so car fronts are not dark.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>()->SetIntensity(0.9f);
    engine::RenderSettings::SetAmbientLight(Hex("#9AA7C0"));
}

}  // namespace scene
