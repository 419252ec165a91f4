#include "scenes/PlayRoad.h"

#include <cmath>
#include <string>

#include "game/RunState.h"
#include "scenes/SceneVisuals.h"

#include "engine/render/Camera.h"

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

void BuildSegment(engine::Transform* t, int index) {
    AddShape(t, "asphalt", {PrimitiveType::Box, {0, -0.05f, L * 0.5f}, {kRoadHalfWidth * 2, 0.1f, L}, kAsphalt});
    for (float side : {-1.0f, 1.0f}) {
        AddShape(t, "grass", {PrimitiveType::Box, {side * (kRoadHalfWidth + 15.0f), -0.08f, L * 0.5f}, {30.0f, 0.1f, L}, kGrass});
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
        BuildSegment(seg->transform(), i);
        segments.emplace_back(seg);
    }
    LayAround(0.0f);
}

void PlayRoad::LateUpdate() {
    if (!car) return;
    // A crashed car is thrown off the road and drifts on for as long as the result dialog
    // waits; a continue puts it back where it crashed, and the road must still be there.
    if (run && run->isDeath) return;
    LayAround(car->transform()->position().z);
}

void PlayRoad::LayAround(float z) {
    const int first = static_cast<int>(std::ceil((z - kKeptBehind - L) / L));
    for (int k = first; k < first + kSegmentCount; ++k) {
        const auto& seg = segments[static_cast<std::size_t>(SlotOf(k))];
        if (!seg) continue;
        const float at = L * static_cast<float>(k);
        if (seg->transform()->position().z != at) seg->transform()->SetPosition({0.0f, 0.0f, at});
    }
}

int PlayRoad::SlotOf(int k) {
    // Slab i starts one slab behind the start line, at k = i - 1.
    return ((k + 1) % kSegmentCount + kSegmentCount) % kSegmentCount;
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
