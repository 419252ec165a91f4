/*
 * Builds ten car models out of primitive shapes. BuildCarModel looks an index up in kModels,
 * creates a root object and passes its transform to that car's builder, which adds the body parts
 * and then calls the shared helpers for the driver, the wheels and, on most cars, the lights.
 * Positions are local to the root: x runs across the car, y up from the ground at 0 and z towards
 * the front. Box sizes are full extents about the centre, so a face lies half the size away from
 * the position.
 */
#include "scenes/CarModels.h"

#include <string>

#include "scenes/SceneVisuals.h"

using engine::PrimitiveType;
using engine::Vector3;

namespace scene {
namespace {

const engine::Color kTyre = Hex("#22242B");
const engine::Color kRim = Hex("#C9CED6");
const engine::Color kGlass = Hex("#9FD8F5", 0.55f);
const engine::Color kLight = Hex("#FFF4C2");
const engine::Color kTail = Hex("#FF3B3B");

// Builders fill this by position, so the field order matters: x, zFront, zBack, diameter, width.
// Empty braces keep the defaults. zBack is used as given and must carry its own minus sign.
struct Wheels {
    float x = 0.36f, zFront = 0.42f, zBack = -0.42f, diameter = 0.3f, width = 0.12f;
};

void AddWheels(engine::Transform* t, const Wheels& w) {
    // The wheel centre is placed one radius up, so every tyre touches y = 0 whatever its size: a
    // diameter of 0.42 puts the axle at 0.21.
    const float r = w.diameter * 0.5f;
    const float zs[2] = {w.zFront, w.zBack};
    for (float z : zs) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 p{side * w.x, r, z};
            // Cylinders stand along y; a quarter turn about z lays the axle across the car.
            AddShape(t, "tyre", {PrimitiveType::Cylinder, p, {w.diameter, w.width * 0.5f, w.diameter}, kTyre, {0, 0, 90}});
            // The rim is slightly thicker than the tyre and shifted 0.01 outwards, so its outer
            // face stands proud of the tyre instead of being hidden inside it.
            AddShape(t, "rim",
                     {PrimitiveType::Cylinder, p + Vector3{side * 0.01f, 0, 0}, {w.diameter * 0.55f, w.width * 0.52f, w.diameter * 0.55f},
                      kRim, {0, 0, 90}});
        }
    }
}

// halfWidth is half the body's width where the lights sit, and zFront and zBack are the body's end
// faces. For 0.36 the tail lights centre on 0.245 and span about 0.145 to 0.345, which keeps them
// within the body and clear of the plate, whose half width is 0.1.
void AddLights(engine::Transform* t, float halfWidth, float y, float zFront, float zBack) {
    for (float side : {-1.0f, 1.0f}) {
        AddShape(t, "headlight", {PrimitiveType::Box, {side * halfWidth * 0.7f, y, zFront}, {0.14f, 0.06f, 0.02f}, kLight, {}, false});
        AddShape(t, "taillight", {PrimitiveType::Box, {side * halfWidth * 0.68f, y + 0.03f, zBack}, {0.2f, 0.08f, 0.03f}, kTail, {}, false});
    }
    // What the camera sees most: a dark bumper and a plate under the lights.
    AddShape(t, "bumper_rear", {PrimitiveType::RoundedBox, {0, y - 0.1f, zBack - 0.01f}, {halfWidth * 2.0f, 0.08f, 0.06f}, Hex("#2B2F3A")});
    // Set 0.02 behind the rear face so that the body doesn't cover it. Its lower edge is at y -
    // 0.055, just above the bumper's top at y - 0.06.
    AddShape(t, "plate", {PrimitiveType::Box, {0, y - 0.02f, zBack - 0.02f}, {0.2f, 0.07f, 0.01f}, Hex("#F5F5F5"), {}, false});
}

// The driver's seat and the driver, seen through the glass.
void AddDriver(engine::Transform* t, Vector3 seat, engine::Color helmet) {
    // The driver's parts hang from their own object, so one seat position moves them all together.
    // The helmet's top is 0.33 + 0.085 = 0.415 above that point: a seat at 0.3 puts it at 0.715.
    engine::GameObject* s = engine::GameObject::Create("seat", t);
    s->transform()->SetLocalPosition(seat);
    AddShape(s->transform(), "cushion", {PrimitiveType::Box, {0, 0, 0}, {0.3f, 0.06f, 0.28f}, Hex("#3A3F4B")});
    AddShape(s->transform(), "back", {PrimitiveType::Box, {0, 0.13f, -0.13f}, {0.3f, 0.26f, 0.06f}, Hex("#3A3F4B")});
    AddShape(s->transform(), "body", {PrimitiveType::Capsule, {0, 0.14f, -0.04f}, {0.2f, 0.12f, 0.16f}, Hex("#F2F2F2")});
    AddShape(s->transform(), "helmet", {PrimitiveType::Sphere, {0, 0.33f, -0.03f}, {0.17f, 0.17f, 0.17f}, helmet});
    AddShape(s->transform(), "visor", {PrimitiveType::Box, {0, 0.34f, 0.05f}, {0.12f, 0.05f, 0.02f}, Hex("#1B1E27")});
}

void Runner(engine::Transform* t) {  // red hatchback
    const auto paint = Hex("#E53935");
    // The body is 1.2 long, so its ends are at 0.6 and -0.6, the same values AddLights is given
    // below. Change them together or the lights sink in or float.
    AddShape(t, "body", {PrimitiveType::RoundedBox, {0, 0.3f, 0}, {0.72f, 0.3f, 1.2f}, paint});
    AddShape(t, "cabin", {PrimitiveType::RoundedBox, {0, 0.56f, -0.12f}, {0.62f, 0.26f, 0.62f}, kGlass});
    AddShape(t, "roof", {PrimitiveType::RoundedBox, {0, 0.7f, -0.14f}, {0.64f, 0.04f, 0.56f}, paint});
    AddDriver(t, {0, 0.3f, -0.05f}, Hex("#FFD54F"));
    AddLights(t, 0.36f, 0.32f, 0.6f, -0.6f);
    AddWheels(t, {});
}

void Bolt(engine::Transform* t) {  // yellow wedge sports car
    const auto paint = Hex("#FFC107");
    AddShape(t, "body", {PrimitiveType::RoundedBox, {0, 0.24f, 0}, {0.76f, 0.22f, 1.42f}, paint});
    AddShape(t, "nose", {PrimitiveType::Box, {0, 0.2f, 0.62f}, {0.7f, 0.12f, 0.3f}, paint, {-12, 0, 0}});
    AddShape(t, "canopy", {PrimitiveType::Sphere, {0, 0.4f, -0.05f}, {0.5f, 0.26f, 0.7f}, kGlass});
    // The body's top is at 0.24 + 0.11 = 0.35 and the stripe is 0.01 thick, so at 0.355 it rests
    // exactly on the paint.
    AddShape(t, "stripe", {PrimitiveType::Box, {0, 0.355f, 0.25f}, {0.14f, 0.01f, 0.8f}, Hex("#212121")});
    AddShape(t, "spoiler", {PrimitiveType::Box, {0, 0.48f, -0.66f}, {0.78f, 0.04f, 0.16f}, Hex("#212121")});
    // Each strut runs from 0.33 to 0.47, which starts inside the body and ends inside the spoiler,
    // so no gap shows at either end.
    for (float side : {-1.0f, 1.0f})
        AddShape(t, "strut", {PrimitiveType::Box, {side * 0.26f, 0.4f, -0.64f}, {0.04f, 0.14f, 0.06f}, Hex("#212121")});
    AddDriver(t, {0, 0.3f, -0.02f}, Hex("#E53935"));
    AddLights(t, 0.38f, 0.26f, 0.71f, -0.71f);
    AddWheels(t, {0.37f, 0.46f, -0.46f, 0.28f, 0.14f});
}

void Tank(engine::Transform* t) {  // green off-roader
    const auto paint = Hex("#43A047");
    AddShape(t, "body", {PrimitiveType::Box, {0, 0.45f, 0}, {0.76f, 0.36f, 1.16f}, paint});
    // The parts stack upwards: the body ends at 0.63 where the cabin begins, the cabin ends at
    // 0.93 inside the frame, and the rack lies above that. A new body height means moving all of
    // them.
    AddShape(t, "cabin", {PrimitiveType::Box, {0, 0.78f, -0.08f}, {0.7f, 0.3f, 0.7f}, kGlass});
    AddShape(t, "frame", {PrimitiveType::Box, {0, 0.94f, -0.08f}, {0.74f, 0.04f, 0.74f}, Hex("#2E7D32")});
    AddShape(t, "rack", {PrimitiveType::Box, {0, 1.0f, -0.08f}, {0.6f, 0.06f, 0.5f}, Hex("#5D4037")});
    AddShape(t, "bumper", {PrimitiveType::Box, {0, 0.32f, 0.62f}, {0.8f, 0.1f, 0.08f}, Hex("#37474F")});
    // A quarter turn about x makes the flat side face backwards. The wheel's front side then meets
    // the body's rear face at -0.58.
    AddShape(t, "spare", {PrimitiveType::Cylinder, {0, 0.55f, -0.63f}, {0.36f, 0.05f, 0.36f}, kTyre, {90, 0, 0}});
    AddDriver(t, {0, 0.5f, 0.0f}, Hex("#8D6E63"));
    AddLights(t, 0.38f, 0.52f, 0.58f, -0.58f);
    AddWheels(t, {0.38f, 0.38f, -0.38f, 0.42f, 0.16f});
}

void Bubble(engine::Transform* t) {  // pink egg-shaped city car
    const auto paint = Hex("#F06292");
    AddShape(t, "body", {PrimitiveType::Sphere, {0, 0.42f, 0}, {0.76f, 0.5f, 1.12f}, paint});
    AddShape(t, "dome", {PrimitiveType::Sphere, {0, 0.66f, -0.05f}, {0.56f, 0.42f, 0.6f}, kGlass});
    // At 0.78 across, the band is a little wider than the 0.76 body, so it shows at the sides as a
    // trim line.
    AddShape(t, "band", {PrimitiveType::Cylinder, {0, 0.36f, 0}, {0.78f, 0.03f, 1.0f}, Hex("#FFFFFF")});
    AddDriver(t, {0, 0.45f, -0.02f}, Hex("#7E57C2"));
    // The half width is 0.3 although the body's is 0.38, because the egg shape narrows towards its
    // ends.
    AddLights(t, 0.3f, 0.42f, 0.55f, -0.55f);
    AddWheels(t, {0.33f, 0.34f, -0.34f, 0.26f, 0.1f});
}

void Vanner(engine::Transform* t) {  // blue delivery van
    const auto paint = Hex("#1E88E5");
    // The body is centred at z = -0.05, so its ends are uneven: 0.58 in front and -0.68 behind.
    // The lights below use 0.59 and -0.69, which is 0.01 beyond each.
    AddShape(t, "body", {PrimitiveType::RoundedBox, {0, 0.55f, -0.05f}, {0.74f, 0.66f, 1.26f}, paint});
    AddShape(t, "windshield", {PrimitiveType::Box, {0, 0.68f, 0.58f}, {0.64f, 0.28f, 0.04f}, kGlass});
    // One box serves both sides: it passes through the whole van and, at 0.76 against 0.74, sticks
    // out 0.01 on each. The stripe below works the same way.
    AddShape(t, "side_window", {PrimitiveType::Box, {0, 0.72f, 0.32f}, {0.76f, 0.2f, 0.32f}, kGlass});
    AddShape(t, "stripe", {PrimitiveType::Box, {0, 0.45f, -0.05f}, {0.755f, 0.08f, 1.1f}, Hex("#FFFFFF")});
    AddShape(t, "roof_light", {PrimitiveType::Box, {0, 0.9f, 0.35f}, {0.4f, 0.05f, 0.1f}, Hex("#FFB300"), {}, false});
    AddDriver(t, {0, 0.5f, 0.28f}, Hex("#FFFFFF"));
    AddLights(t, 0.37f, 0.36f, 0.59f, -0.69f);
    AddWheels(t, {0.36f, 0.4f, -0.44f, 0.32f, 0.12f});
}

void Rocket(engine::Transform* t) {  // white capsule with fins
    const auto paint = Hex("#F5F5F5");
    // The capsule stands along y before it is turned a quarter about x. Its y scale therefore
    // becomes the length of the car and its z scale the height.
    AddShape(t, "body", {PrimitiveType::Capsule, {0, 0.36f, 0}, {0.56f, 0.7f, 0.5f}, paint, {90, 0, 0}});
    AddShape(t, "canopy", {PrimitiveType::Sphere, {0, 0.56f, 0.08f}, {0.36f, 0.24f, 0.5f}, kGlass});
    AddShape(t, "fin", {PrimitiveType::Box, {0, 0.66f, -0.5f}, {0.04f, 0.36f, 0.3f}, Hex("#FF7043"), {-20, 0, 0}});
    for (float side : {-1.0f, 1.0f})
        AddShape(t, "wing", {PrimitiveType::Box, {side * 0.36f, 0.3f, -0.42f}, {0.22f, 0.04f, 0.3f}, Hex("#FF7043")});
    AddShape(t, "nozzle", {PrimitiveType::Cylinder, {0, 0.36f, -0.72f}, {0.3f, 0.06f, 0.3f}, Hex("#607D8B"), {90, 0, 0}});
    // The flame reaches from -0.67 to -0.97, so it starts inside the nozzle and trails out behind
    // it.
    AddShape(t, "flame", {PrimitiveType::Sphere, {0, 0.36f, -0.82f}, {0.22f, 0.22f, 0.3f}, Hex("#FF9800", 0.8f), {}, false, true});
    AddDriver(t, {0, 0.42f, 0.06f}, Hex("#FF7043"));
    AddWheels(t, {0.3f, 0.36f, -0.36f, 0.24f, 0.1f});
}

void TurboGT(engine::Transform* t) {  // purple wide GT, the long-turbo car
    const auto paint = Hex("#8E24AA");
    AddShape(t, "body", {PrimitiveType::RoundedBox, {0, 0.26f, 0}, {0.82f, 0.24f, 1.38f}, paint});
    AddShape(t, "hood", {PrimitiveType::RoundedBox, {0, 0.36f, 0.38f}, {0.7f, 0.08f, 0.5f}, paint});
    AddShape(t, "cabin", {PrimitiveType::RoundedBox, {0, 0.48f, -0.16f}, {0.6f, 0.22f, 0.6f}, kGlass});
    for (float side : {-1.0f, 1.0f})
        AddShape(t, "stripe", {PrimitiveType::Box, {side * 0.09f, 0.385f, 0.2f}, {0.07f, 0.01f, 1.0f}, Hex("#00E5FF"), {}, false});
    // At 0.9 across, the wing overhangs the 0.82 body by 0.04 on each side.
    AddShape(t, "wing", {PrimitiveType::Box, {0, 0.58f, -0.62f}, {0.9f, 0.05f, 0.2f}, Hex("#212121")});
    for (float side : {-1.0f, 1.0f}) {
        // The struts span 0.36 to 0.56: the lower end is sunk into the body, whose top is 0.38,
        // and the upper end just enters the wing at 0.555.
        AddShape(t, "strut", {PrimitiveType::Box, {side * 0.3f, 0.46f, -0.6f}, {0.05f, 0.2f, 0.06f}, Hex("#212121")});
        // Turned about x to point backwards; the tips pass the body's rear face at -0.69.
        AddShape(t, "exhaust", {PrimitiveType::Cylinder, {side * 0.2f, 0.2f, -0.7f}, {0.09f, 0.04f, 0.09f}, Hex("#90A4AE"), {90, 0, 0}});
    }
    AddDriver(t, {0, 0.22f, -0.08f}, Hex("#00E5FF"));
    AddLights(t, 0.41f, 0.28f, 0.7f, -0.7f);
    AddWheels(t, {0.4f, 0.44f, -0.44f, 0.32f, 0.16f});
}

void Pickup(engine::Transform* t) {  // orange pickup truck
    const auto paint = Hex("#FB8C00");
    AddShape(t, "body", {PrimitiveType::Box, {0, 0.34f, 0}, {0.76f, 0.22f, 1.36f}, paint});
    AddShape(t, "cab", {PrimitiveType::RoundedBox, {0, 0.62f, 0.18f}, {0.72f, 0.36f, 0.5f}, paint});
    // The cab is solid paint with its front at 0.43, so the glass has to stand out in front of it
    // to be seen. Its outer face is at 0.455.
    AddShape(t, "windshield", {PrimitiveType::Box, {0, 0.66f, 0.44f}, {0.62f, 0.22f, 0.03f}, kGlass});
    AddShape(t, "bed", {PrimitiveType::Box, {0, 0.46f, -0.38f}, {0.7f, 0.04f, 0.6f}, Hex("#5D4037")});
    for (float side : {-1.0f, 1.0f})
        AddShape(t, "rail", {PrimitiveType::Box, {side * 0.36f, 0.54f, -0.38f}, {0.04f, 0.14f, 0.6f}, paint});
    AddShape(t, "tailgate", {PrimitiveType::Box, {0, 0.54f, -0.67f}, {0.72f, 0.14f, 0.04f}, paint});
    // The crate's bottom is 0.58 - 0.1 = 0.48, which is the top of the bed, so it stands on it.
    // The turn about y doesn't change that.
    AddShape(t, "crate", {PrimitiveType::Box, {0.1f, 0.58f, -0.4f}, {0.26f, 0.2f, 0.26f}, Hex("#A1887F"), {0, 20, 0}});
    AddDriver(t, {0, 0.45f, 0.16f}, Hex("#43A047"));
    // zBack is the tailgate's outer face at -0.69, not the body's end at -0.68; otherwise the
    // tailgate would cover part of the lights.
    AddLights(t, 0.38f, 0.38f, 0.68f, -0.69f);
    AddWheels(t, {0.38f, 0.44f, -0.44f, 0.36f, 0.14f});
}

void Formula(engine::Transform* t) {  // cyan open-wheel racer
    const auto paint = Hex("#00ACC1");
    AddShape(t, "body", {PrimitiveType::Capsule, {0, 0.24f, 0.05f}, {0.34f, 0.7f, 0.24f}, paint, {90, 0, 0}});
    // A single box wider than the body passes through it and shows as a pod on both sides.
    AddShape(t, "sidepod", {PrimitiveType::RoundedBox, {0, 0.22f, -0.15f}, {0.6f, 0.16f, 0.5f}, paint});
    AddShape(t, "front_wing", {PrimitiveType::Box, {0, 0.1f, 0.7f}, {0.8f, 0.03f, 0.14f}, Hex("#ECEFF1")});
    AddShape(t, "rear_wing", {PrimitiveType::Box, {0, 0.52f, -0.62f}, {0.7f, 0.04f, 0.18f}, Hex("#ECEFF1")});
    AddShape(t, "pillar", {PrimitiveType::Box, {0, 0.4f, -0.6f}, {0.06f, 0.22f, 0.08f}, Hex("#263238")});
    // A thin disc lying flat just above the body's top at 0.24 + 0.12 = 0.36, so the nose doesn't
    // hide it.
    AddShape(t, "number", {PrimitiveType::Cylinder, {0, 0.37f, 0.35f}, {0.16f, 0.005f, 0.16f}, Hex("#FFFFFF"), {}, false});
    AddDriver(t, {0, 0.2f, -0.05f}, Hex("#FFEB3B"));
    AddWheels(t, {0.38f, 0.46f, -0.42f, 0.3f, 0.18f});
}

void GoldCab(engine::Transform* t) {  // gold taxi, the double-gold car
    const auto paint = Hex("#FFD54F");
    AddShape(t, "body", {PrimitiveType::RoundedBox, {0, 0.32f, 0}, {0.74f, 0.28f, 1.32f}, paint});
    AddShape(t, "cabin", {PrimitiveType::RoundedBox, {0, 0.56f, -0.06f}, {0.66f, 0.24f, 0.7f}, kGlass});
    AddShape(t, "roof", {PrimitiveType::RoundedBox, {0, 0.69f, -0.06f}, {0.68f, 0.04f, 0.64f}, paint});
    AddShape(t, "sign", {PrimitiveType::RoundedBox, {0, 0.78f, -0.06f}, {0.3f, 0.12f, 0.14f}, Hex("#FFFDE7"), {}, false});
    AddShape(t, "coin", {PrimitiveType::Cylinder, {0, 0.78f, 0.0f}, {0.09f, 0.005f, 0.09f}, Hex("#F9A825"), {90, 0, 0}, false});
    // The checks sit at z = -0.3, -0.1, 0.1 and 0.3. Each is 0.1 long, so the gaps between them
    // are as long as the checks. At x = 0.3755 they are partly sunk into the flank at 0.37.
    for (int i = 0; i < 4; ++i)
        AddShape(t, "check", {PrimitiveType::Box, {0.3755f, 0.36f, -0.3f + 0.2f * static_cast<float>(i)}, {0.02f, 0.06f, 0.1f},
                              Hex("#212121")});
    AddDriver(t, {0, 0.3f, -0.02f}, Hex("#1E88E5"));
    AddLights(t, 0.37f, 0.34f, 0.66f, -0.66f);
    AddWheels(t, {});
}

using Builder = void (*)(engine::Transform*);
struct Model {
    const char* name;
    Builder build;
};
// The position in this table is the car's index, so reordering rows changes which car an index
// gives. The number of rows must equal kCarModelCount: extra rows don't compile, but missing ones
// are filled with null names and builders, which both functions below would then use.
constexpr Model kModels[kCarModelCount] = {
    {"Runner", Runner}, {"Bolt", Bolt},       {"Tank", Tank},       {"Bubble", Bubble},   {"Vanner", Vanner},
    {"Rocket", Rocket}, {"Turbo GT", TurboGT}, {"Pickup", Pickup}, {"Formula", Formula}, {"Gold Cab", GoldCab},
};

}  // namespace

// An index past the end gives an empty name. The other names view string literals, so the result
// stays valid for the whole run.
std::string_view CarModelName(std::size_t index) { return index < kCarModelCount ? kModels[index].name : ""; }

engine::GameObject* BuildCarModel(std::size_t index, engine::Transform* parent) {
    // Checked before anything is created, so a bad index returns null and leaves no empty object
    // under the parent.
    if (index >= kCarModelCount) return nullptr;
    engine::GameObject* root = engine::GameObject::Create("car_" + std::to_string(index), parent);
    kModels[index].build(root->transform());
    return root;
}

}  // namespace scene
