/*
 * Builds the parts that the title and run scenes share out of primitive shapes, a camera with its
 * light, and UI labels. The makers create their objects under the parent they are given and hand
 * back the piece the caller goes on to place or fill, while AddRovovoModel dresses an object that
 * already exists. The model and its animation clips are tied together by the child name "model".
 * Little is kept between calls: the ambient light is a global render setting, and a static flag
 * keeps the summary entry from being added twice.
 */
#include "scenes/LegacyLook.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/app/Preferences.h"
#include "engine/app/RunSummary.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/legacy/GameControll.h"
#include "game/legacy/RovovoController.h"

using engine::AnimProperty;
using engine::GameObject;
using engine::Keyframe;
using engine::PrimitiveType;
using engine::Vector3;

namespace scene::legacy {
namespace {

// Both the camera's background and its fog use this colour, so the far end of the course fades
// into the sky without an edge.
const engine::Color kSky = Hex("#8FD3FF");

std::shared_ptr<engine::AnimationClip> Clip(std::initializer_list<std::pair<AnimProperty, std::vector<Keyframe>>> curves) {
    auto clip = std::make_shared<engine::AnimationClip>();
    // Each curve is bound to the child named "model", the name AddRovovoModel gives the body.
    // Renaming one without the other would leave the clips with nothing to move.
    for (const auto& [property, keys] : curves) clip->AddCurve("model", property, keys);
    return clip;
}

// Idle breathes, running bobs, a jump tucks, a hit spins the model once round.
std::shared_ptr<engine::AnimatorController> RovovoAnimator() {
    using engine::AnimatorCondition;
    auto c = std::make_shared<engine::AnimatorController>();
    // The transitions below name these parameters by string, so a rename has to be made in both
    // places.
    c->parameters = {{"run", engine::AnimatorParamType::Bool},
                     {"jump", engine::AnimatorParamType::Trigger},
                     {"damage", engine::AnimatorParamType::Trigger}};
    // Idle and Run end on the pose they start with, so they repeat without a jump. Idle also pins
    // position and rotation to zero, which clears the bob and lean that Run leaves on the model.
    // Damage passes through 180 on its way to 360, so the model turns a full circle and ends
    // facing as it began.
    c->states = {
        {"Idle", Clip({{AnimProperty::LocalScale, {Keyframe::Vec(0, {1, 1, 1}), Keyframe::Vec(0.8f, {1.03f, 0.97f, 1.03f}), Keyframe::Vec(1.6f, {1, 1, 1})}},
                       {AnimProperty::LocalPosition, {Keyframe::Vec(0, {0, 0, 0})}},
                       {AnimProperty::LocalEulerAngles, {Keyframe::Vec(0, {0, 0, 0})}}}), 1.6f},
        {"Run", Clip({{AnimProperty::LocalPosition, {Keyframe::Vec(0, {0, 0, 0}), Keyframe::Vec(0.15f, {0, 0.12f, 0}), Keyframe::Vec(0.3f, {0, 0, 0})}},
                      {AnimProperty::LocalEulerAngles, {Keyframe::Vec(0, {8, 0, -4}), Keyframe::Vec(0.15f, {8, 0, 4}), Keyframe::Vec(0.3f, {8, 0, -4})}}}), 0.3f},
        {"Jump", Clip({{AnimProperty::LocalScale, {Keyframe::Vec(0, {1.1f, 0.85f, 1.1f}), Keyframe::Vec(0.2f, {0.92f, 1.1f, 0.92f}), Keyframe::Vec(0.6f, {1, 1, 1})}}}), 0.6f, 1.0f, false},
        {"Damage", Clip({{AnimProperty::LocalEulerAngles, {Keyframe::Vec(0, {0, 0, 0}), Keyframe::Vec(0.25f, {-25, 180, 0}), Keyframe::Vec(0.5f, {0, 360, 0})}}}), 0.5f, 1.0f, false},
    };
    // An empty source name means the move can start from any state. The last two have no condition
    // and leave when the clip has played to its end, after 0.6 seconds for Jump and 0.5 for
    // Damage. Their targets need not match the run flag: after a hit Idle passes straight on to
    // Run if run is still true, and after a jump Run drops to Idle if it is false.
    c->transitions = {
        {"", "Damage", {AnimatorCondition::Trig("damage")}, {}},
        {"", "Jump", {AnimatorCondition::Trig("jump")}, {}},
        {"Idle", "Run", {AnimatorCondition::BoolIs("run", true)}, {}},
        {"Run", "Idle", {AnimatorCondition::BoolIs("run", false)}, {}},
        {"Jump", "Run", {}, 1.0f},
        {"Damage", "Idle", {}, 1.0f},
    };
    c->defaultState = "Idle";
    return c;
}

}  // namespace

void AddRovovoModel(GameObject* character) {
    // The body hangs on a child so that the clips bob, squash and spin only the looks. The
    // character's own transform, which gameplay moves, is left alone.
    GameObject* model = GameObject::Create("model", character->transform());
    engine::Transform* m = model->transform();
    // A round orange robot-kid: body, head, visor, antenna, two feet.
    AddShape(m, "body", {PrimitiveType::Capsule, {0, 0.75f, 0}, {0.7f, 0.55f, 0.6f}, Hex("#FF8A3D")});
    AddShape(m, "belly", {PrimitiveType::Sphere, {0, 0.72f, 0.2f}, {0.42f, 0.5f, 0.3f}, Hex("#FFE0B2")});
    AddShape(m, "head", {PrimitiveType::Sphere, {0, 1.5f, 0}, {0.8f, 0.72f, 0.75f}, Hex("#FF8A3D")});
    AddShape(m, "visor", {PrimitiveType::RoundedBox, {0, 1.55f, 0.3f}, {0.56f, 0.26f, 0.2f}, Hex("#263238")});
    AddShape(m, "eye_l", {PrimitiveType::Sphere, {-0.12f, 1.56f, 0.41f}, {0.09f, 0.11f, 0.05f}, Hex("#80DEEA"), {}, false});
    AddShape(m, "eye_r", {PrimitiveType::Sphere, {0.12f, 1.56f, 0.41f}, {0.09f, 0.11f, 0.05f}, Hex("#80DEEA"), {}, false});
    AddShape(m, "antenna", {PrimitiveType::Cylinder, {0, 1.95f, 0}, {0.04f, 0.18f, 0.04f}, Hex("#546E7A")});
    AddShape(m, "bulb", {PrimitiveType::Sphere, {0, 2.12f, 0}, {0.13f, 0.13f, 0.13f}, Hex("#FFEB3B"), {}, false});
    // The feet are 0.2 high and centred at 0.1, so their soles lie at y = 0, the character's
    // origin.
    AddShape(m, "foot_l", {PrimitiveType::RoundedBox, {-0.18f, 0.1f, 0.05f}, {0.22f, 0.2f, 0.34f}, Hex("#455A64")});
    AddShape(m, "foot_r", {PrimitiveType::RoundedBox, {0.18f, 0.1f, 0.05f}, {0.22f, 0.2f, 0.34f}, Hex("#455A64")});
    // The animator sits on the character, one level above "model", because the clips address that
    // child by name. The child is made first so that it is there to be found.
    character->AddComponent<engine::Animator>(RovovoAnimator());
}

GameObject* MakeRobo(engine::Transform* parent) {
    GameObject* robo = GameObject::Create("Robo", parent);
    // The tag comes from RovovoController's own constant, so the obstacle and the controller
    // cannot drift apart in spelling.
    robo->SetTag(RovovoController::kObstacleTag);
    auto* box = robo->AddComponent<engine::BoxCollider>();
    box->SetSize({0.8f, 0.9f, 0.8f});
    // Half the 0.9 height, so the box stands on the robot's origin and a robot placed at y = 0
    // rests on the course.
    box->SetCenter({0, 0.45f, 0});
    engine::Transform* t = robo->transform();
    // Low enough to hop: grey box robots with a red eye.
    AddShape(t, "body", {PrimitiveType::RoundedBox, {0, 0.4f, 0}, {0.78f, 0.7f, 0.7f}, Hex("#8E9AAF")});
    // The face is on the -z side, towards a runner coming along +z. The body's front is at z =
    // -0.35, so the plate at -0.36 and the eye at -0.38 sit just proud of it.
    AddShape(t, "face", {PrimitiveType::Box, {0, 0.48f, -0.36f}, {0.56f, 0.3f, 0.02f}, Hex("#1E2233")});
    AddShape(t, "eye", {PrimitiveType::Sphere, {0, 0.48f, -0.38f}, {0.18f, 0.12f, 0.04f}, Hex("#FF3D3D"), {}, false, true});
    // Turned 90 degrees about z so the cylinder lies sideways and sticks out of the head.
    AddShape(t, "ear_l", {PrimitiveType::Cylinder, {-0.42f, 0.5f, 0}, {0.08f, 0.06f, 0.08f}, Hex("#5C6784"), {0, 0, 90}});
    AddShape(t, "ear_r", {PrimitiveType::Cylinder, {0.42f, 0.5f, 0}, {0.08f, 0.06f, 0.08f}, Hex("#5C6784"), {0, 0, 90}});
    AddShape(t, "wheel", {PrimitiveType::Cylinder, {0, 0.06f, 0}, {0.5f, 0.05f, 0.5f}, Hex("#3A4257")});
    return robo;
}

GameObject* MakeSlab(engine::Transform* parent, float z0, float length) {
    GameObject* slab = GameObject::Create("Slab", parent);
    // The slab's origin is its near edge, not its middle, and z0 is a world position. Slabs placed
    // one length apart therefore meet end to end.
    slab->transform()->SetPosition({0, 0, z0});
    engine::Transform* t = slab->transform();
    // The boxes are centred on their own position, so half the length shifts them to run from 0 to
    // length.
    const float mid = length * 0.5f;
    // Centred 0.05 down with a thickness of 0.1, which puts the walking surface at y = 0.
    AddShape(t, "ground", {PrimitiveType::Box, {0, -0.05f, mid}, {5.4f, 0.1f, length}, Hex("#6FBF73")});
    // Lanes in two greens, lines between them.
    for (int lane = RovovoController::MinLane; lane <= RovovoController::MaxLane; ++lane) {
        const float x = static_cast<float>(lane) * RovovoController::LaneWidth;
        // The strip's top is at 0.01, just above the ground, so the two surfaces do not flicker.
        // Lane numbers may be negative, and the even test still alternates: -1 % 2 is -1, not 0,
        // so -1 counts as odd.
        AddShape(t, "lane", {PrimitiveType::Box, {x, 0.005f, mid}, {0.92f, 0.01f, length}, Hex(lane % 2 == 0 ? "#E9A857" : "#DC9645")});
    }
    for (float s : {-1.0f, 1.0f}) {
        AddShape(t, "wall", {PrimitiveType::Box, {s * 2.85f, 0.25f, mid}, {0.3f, 0.5f, length}, Hex("#7E57C2")});
        // Posts start half a gap in. On a slab of 20 they stand at 2.5, 7.5, 12.5 and 17.5, and
        // the next slab's first is at 22.5, so the spacing of 5 carries over the joint. This holds
        // for lengths that are multiples of 5.
        for (float z = 2.5f; z < length; z += 5.0f)
            AddShape(t, "post", {PrimitiveType::Cylinder, {s * 2.85f, 0.75f, z}, {0.18f, 0.25f, 0.18f}, Hex("#FFCA28")});
        // Spans 3 to 15 from the centre. The ground ends at 2.7 and the wall fills 2.7 to 3.0, so
        // the three meet without gaps.
        AddShape(t, "grass", {PrimitiveType::Box, {s * 9.0f, -0.1f, mid}, {12.0f, 0.1f, length}, Hex("#4CAF50")});
    }
    return slab;
}

GameObject* MakeCamera(engine::Transform* parent, Vector3 position) {
    GameObject* camObj = GameObject::Create("Main Camera", parent);
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(position);
    camObj->transform()->SetEulerAngles({20.0f, 0.0f, 0.0f});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetFieldOfView(60.0f);
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(120.0f);
    cam->SetBackgroundColor(kSky);
    // Fog is complete at 70, well before the far plane at 120, so objects are already sky-coloured
    // where they would be clipped.
    cam->SetFog(true, kSky, 35.0f, 70.0f);
    // A sibling of the camera, not its child, so the light keeps its direction when the camera
    // moves or turns.
    GameObject* sun = GameObject::Create("Sun", parent);
    sun->transform()->SetRotation(engine::Quaternion::Euler(55.0f, -35.0f, 0.0f));
    sun->AddComponent<engine::Light>()->SetIntensity(0.9f);
    engine::RenderSettings::SetAmbientLight(Hex("#A9B8CC"));
    return camObj;
}

GameObject* MakeCanvas(engine::Transform* parent) {
    GameObject* canvas = GameObject::Create("Canvas", parent);
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

// The label starts without text; the caller sets it, and may change pivot or alignment on the
// returned object.
engine::Text* MakeLabel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, int fontSize, engine::Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
    auto* t = go->AddComponent<engine::Text>();
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetFontWeight(engine::FontWeight::Bold);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetWrap(false);
    // Lets a press pass through to what lies beneath, such as the start button under its own
    // label.
    t->SetRaycastTarget(false);
    t->SetOutline(Hex("#1A1030", 0.85f), 3.0f);
    return t;
}

void AddHighScoreToSummary() {
    // Both scenes call this each time they are built, and the flag keeps it to one finisher per
    // process. The value is read when the finisher runs, so a best set during the run is included,
    // and it is 0 if none was stored.
    static bool added = false;
    if (added) return;
    added = true;
    engine::RunSummary::AddFinisher(
        [] { engine::RunSummary::Set("high_score", engine::Preferences::GetInt(GameControll::kHighScoreKey, 0)); });
}

}  // namespace scene::legacy
