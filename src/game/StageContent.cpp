/*
 * Loads the road data once and registers builder functions that turn it into scene templates.
 * Register keeps the parsed StageData in one static State, and the enemy and tile builders hold
 * pointers into it, so the data must not change or move after registration. When Resources runs a
 * builder, it makes a template root, adds components and leaves the visible shapes to AddParts,
 * which picks a mesh and a shared material for each part. Building a tile loads the templates it
 * spawns, and building the missile loads the explosion. Data and TileSets go through Register
 * themselves, so callers need no set-up call first.
 */
#include "game/StageContent.h"

#include <map>
#include <optional>
#include <tuple>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/Enemy.h"
#include "game/EnemyEffect.h"
#include "game/EnemyPont.h"
#include "game/Enemy_missile.h"
#include "game/GameBaseMgr.h"
#include "game/ItemPalette.h"
#include "game/StageLogic.h"

using engine::GameObject;
using engine::Vector3;

namespace stage_content {
namespace {

// registered means that a load was tried, ok that it succeeded. Both are needed because a failed
// load is not tried again: its message stays in error for later calls to report.
struct State {
    bool registered = false;
    bool ok = false;
    std::string error;
    StageData data;
};
// A function-local static is built on first use and keeps its address until the program ends,
// which the pointers captured in Register rely on.
State& S() {
    static State s;
    return s;
}

using MaterialKey = std::tuple<float, float, float, float, bool, bool>;
// Cache shared by all the builders. The key holds exactly the PartDef values that MaterialFor
// passes to Material::Make.
std::map<MaterialKey, std::shared_ptr<engine::Material>>& Materials() {
    static std::map<MaterialKey, std::shared_ptr<engine::Material>> m;
    return m;
}
// Parts with equal colour and flags get the same material object. If another PartDef field ever
// affects the material, it must join the key too, or the first part's material would be handed to
// parts that differ in that field.
std::shared_ptr<engine::Material> MaterialFor(const PartDef& p) {
    const MaterialKey key{p.color.r, p.color.g, p.color.b, p.color.a, p.unlit, p.transparent};
    // operator[] inserts a null pointer for a new key, and slot is a reference into the map, so
    // the assignment below fills the cache entry itself.
    auto& slot = Materials()[key];
    if (!slot)
        slot = engine::Material::Make(
            p.color, !p.unlit, p.transparent ? engine::RenderMode::Transparent : engine::RenderMode::Opaque);
    return slot;
}
// Returns the mesh and corrects scale in place, so the caller must apply scale after this call. A
// capsule authored with y = 0.9 leaves with 0.45, which on a mesh 2 tall gives the intended 0.9.
std::shared_ptr<const engine::Mesh> MeshFor(const PartDef& p, Vector3& scale) {
    auto type = engine::ParsePrimitiveType(p.mesh);
    // The parser accepts any text as a mesh name, so a name that matches no primitive gets this
    // far and is drawn as a box.
    if (!type) type = engine::PrimitiveType::Box;
    // Our parts are authored against unit-tall cylinders and capsules; the engine's are 2 tall.
    if (*type == engine::PrimitiveType::Cylinder || *type == engine::PrimitiveType::Capsule) scale.y *= 0.5f;
    // The corner radius is part of the mesh, so there is one cached mesh per radius. The part's
    // own size comes from its scale alone, which means that an uneven scale stretches the corners
    // as well.
    if (*type == engine::PrimitiveType::RoundedBox) {
        static std::map<float, std::shared_ptr<const engine::Mesh>> rounded;
        auto& m = rounded[p.radius];
        if (!m) m = engine::Mesh::RoundedBox(Vector3::one(), p.radius);
        return m;
    }
    return engine::Mesh::Primitive(*type);
}

// Finds or creates, so that parts naming the same node end up under one object, and a second
// AddParts call on a root reuses its "model".
GameObject* Child(GameObject* parent, const char* name) {
    if (engine::Transform* t = parent->transform()->Find(name)) return t->gameObject();
    return GameObject::Create(name, parent->transform());
}

// Reads only the fields of the chosen shape: a size given for a sphere, or a radius given for a
// box, has no effect.
void AddCollider(GameObject* go, const ColliderDef& c) {
    if (c.shape == ColliderDef::Shape::Sphere) {
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->SetCenter(c.center);
        s->SetRadius(c.radius);
        s->SetIsTrigger(true);
    } else {
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->SetCenter(c.center);
        b->SetSize(c.size);
        b->SetIsTrigger(true);
    }
}

engine::Rigidbody* KinematicBody(GameObject* go) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    return body;
}

// The hit flash: a burst of soft spheres that grows and hides itself.
GameObject* HitEffect(GameObject* parent, const std::string& kind) {
    // The effect hangs on the enemy's root, beside "model" and not inside it, so the clips that
    // move "model/body" do not carry it along.
    GameObject* fx = GameObject::Create("effect", parent->transform());
    // Any kind other than "hit_smoke" gets the yellow flash, including a name that is not known
    // here.
    const bool smoke = kind == "hit_smoke";
    const engine::Color c =
        smoke ? engine::Color(0.85f, 0.85f, 0.9f, 0.7f) : engine::Color(1.0f, 0.9f, 0.35f, 0.8f);
    std::vector<PartDef> parts;
    for (int i = 0; i < 5; ++i) {
        PartDef p;
        p.mesh = "Sphere";
        // A fifth of a full turn per step, which spreads the five spheres evenly over an oval 0.45
        // to each side and 0.35 up and down. Sphere 0 sits at (0.45, 0.6) and sphere 1 at about
        // (0.14, 0.93).
        const float a = static_cast<float>(i) * 1.2566f;
        p.pos = Vector3(0.45f * std::cos(a), 0.6f + 0.35f * std::sin(a), -0.3f);
        p.scale = Vector3(0.35f, 0.35f, 0.35f);
        p.color = c;
        p.unlit = true;
        p.transparent = true;
        parts.push_back(p);
    }
    AddParts(fx, parts, 0.0f);
    auto* e = fx->AddComponent<EnemyEffect>();
    e->lifetime = 0.45f;
    e->grow = 2.2f;
    // Switched off last, so the template holds a complete but hidden effect that waits to be
    // activated through enemy->effect.
    fx->SetActive(false);
    return fx;
}

using engine::AnimProperty;
using engine::Keyframe;

// The curve path must match the node names AddParts creates. Only parts whose node is "body"
// follow these clips; the others stay where they were authored. With no scale keys, no scale curve
// is added and the clip leaves the scale alone.
std::shared_ptr<engine::AnimationClip> BodyClip(const char* name, std::vector<Keyframe> pos,
                                                std::vector<Keyframe> scale = {}) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->AddCurve("model/body", AnimProperty::LocalPosition, std::move(pos));
    if (!scale.empty()) clip->AddCurve("model/body", AnimProperty::LocalScale, std::move(scale));
    return clip;
}

// The pop-up: hides under the road in "Mole_End_Idle" until the enemy pulls "action", then
// pops up, looks around and ducks again.
std::shared_ptr<const engine::AnimatorController> MoleController() {
    // Built once and shared by all the templates that use the "mole" rig, so a change to it
    // affects them all.
    static std::shared_ptr<engine::AnimatorController> c;
    if (c) return c;
    c = std::make_shared<engine::AnimatorController>();
    const Vector3 down(0, -0.95f, 0), up(0, 0, 0);
    auto state = [&](const char* name, std::shared_ptr<engine::AnimationClip> clip, bool loop) {
        engine::AnimatorState st;
        st.name = name;
        st.clip = std::move(clip);
        // Reads st.clip because clip has just been moved from and is empty by now.
        st.length = st.clip ? st.clip->length() : 1.0f;
        st.loop = loop;
        c->states.push_back(st);
    };
    // Two equal keys hold the body down while still giving the looping clip a length of 0.5
    // seconds.
    state("Mole_End_Idle", BodyClip("hidden", {Keyframe::Vec(0, down), Keyframe::Vec(0.5f, down)}), true);
    // Rises 0.12 past the resting height at 0.18 seconds and settles back by 0.25.
    state("Mole_Up",
          BodyClip("up", {Keyframe::Vec(0, down), Keyframe::Vec(0.18f, up + Vector3(0, 0.12f, 0)),
                          Keyframe::Vec(0.25f, up)}),
          false);
    state("Mole_Look",
          BodyClip("look", {Keyframe::Vec(0, up), Keyframe::Vec(0.35f, up + Vector3(0, 0.06f, 0)),
                            Keyframe::Vec(0.7f, up)}),
          false);
    state("Mole_Down", BodyClip("down", {Keyframe::Vec(0, up), Keyframe::Vec(0.2f, down)}), false);
    c->defaultState = "Mole_End_Idle";
    c->parameters.push_back({"action", engine::AnimatorParamType::Trigger, 0.0f});
    // This transition alone waits for the trigger. The three after it have no condition, just an
    // exit time of 1.0, so one "action" runs the whole cycle back to hiding. The clips last 0.25,
    // 0.7 and 0.2 seconds, 1.15 in all. State names here must match those above.
    c->transitions.push_back({"Mole_End_Idle", "Mole_Up", {engine::AnimatorCondition::Trig("action")}, {}});
    c->transitions.push_back({"Mole_Up", "Mole_Look", {}, 1.0f});
    c->transitions.push_back({"Mole_Look", "Mole_Down", {}, 1.0f});
    c->transitions.push_back({"Mole_Down", "Mole_End_Idle", {}, 1.0f});
    return c;
}

// The launcher's wind-up before it throws itself at the car: it squats and swells.
std::shared_ptr<engine::AnimationClip> CometStart() {
    static std::shared_ptr<engine::AnimationClip> clip;
    if (clip) return clip;
    clip = BodyClip("comet_start",
                    {Keyframe::Vec(0, Vector3(0, 0, 0)), Keyframe::Vec(0.25f, Vector3(0, -0.15f, 0)),
                     Keyframe::Vec(0.45f, Vector3(0, 0.1f, 0))},
                    {Keyframe::Vec(0, Vector3::one()), Keyframe::Vec(0.25f, Vector3(1.25f, 0.8f, 1.25f)),
                     Keyframe::Vec(0.45f, Vector3(1.1f, 1.15f, 1.1f))});
    clip->wrapMode = engine::WrapMode::Once;
    return clip;
}

// Items whose colour carries their meaning follow the player's palette.
void AddItemPalette(GameObject* root, const EnemyDef& def) {
    // Without an authored icon colour there is nothing to hand to ItemPalette, so the item keeps
    // the look of its parts.
    if (!def.icon) return;
    std::optional<Cue> cue;
    switch (def.kind) {
        case Enemy::item_addspeed: cue = Cue::Fast; break;
        case Enemy::item_minspeed: cue = Cue::Slow; break;
        case Enemy::item_keyinverse: cue = Cue::Swap; break;
        case Enemy::item_turbo: cue = Cue::Turbo; break;
        default: break;
    }
    // Kinds outside the four cases above have no cue and get no component.
    if (!cue) return;
    auto* tint = root->AddComponent<ItemPalette>();
    tint->cue = *cue;
    tint->authored = *def.icon;
}

GameObject* BuildEnemy(const EnemyDef& def) {
    GameObject* root = GameObject::CreateTemplate(def.path);
    auto* enemy = root->AddComponent<Enemy>();
    enemy->kind = def.kind;
    enemy->actiontype = def.action;
    enemy->m_rigidbody = KinematicBody(root);
    AddCollider(root, def.collider);
    AddParts(root, def.parts, def.spin);
    if (!def.effect.empty()) enemy->effect = HitEffect(root, def.effect);
    AddItemPalette(root, def);
    // Both rigs come after AddParts, when the "body" node that their clips address already exists
    // if a part names it.
    if (def.anim == "mole") root->AddComponent<engine::Animator>(MoleController());
    if (def.anim == "comet") {
        auto* anim = root->AddComponent<engine::Animation>();
        // The wind-up must not run on spawn; it has to be played by its clip name, "comet_start".
        anim->SetPlayAutomatically(false);
        anim->AddClip(CometStart(), "comet_start");
    }
    if (def.attackAction) {
        // Its own body, so its contacts stay its own and never reach the enemy's relay.
        GameObject* attack = GameObject::Create("attack", root->transform());
        KinematicBody(attack);
        AddCollider(attack, def.attackCollider);
        auto* a = attack->AddComponent<Enemy_Attack>();
        a->actionType = *def.attackAction;
        a->enemy = enemy;
    }
    return root;
}

// Needs GameBaseMgr at the time of building, not at registration, because lanes become x positions
// here.
GameObject* BuildTile(const TileDef& tile) {
    GameObject* root = GameObject::CreateTemplate(tile.name);
    auto* logic = root->AddComponent<StageLogic>();
    for (const auto& ref : tile.templates) {
        // templateList and spawnRate are parallel lists: entry i of one belongs to entry i of the
        // other, so they must be filled together.
        logic->templateList.push_back(engine::Resources::LoadTemplate(ref.templatePath));
        logic->spawnRate.push_back(ref.rate);
    }
    int i = 0;
    for (const SpawnDef& p : tile.points) {
        GameObject* point = GameObject::Create("pont_" + std::to_string(i++), root->transform());
        point->transform()->SetLocalPosition(Vector3(GameBaseMgr::Instance()->GetLine(p.lane), 0.0f, p.z));
        auto* pont = point->AddComponent<EnemyPont>();
        // index is the lane, not the number in the object's name: if the first authored point lies
        // in lane 2, "pont_0" gets index 2.
        pont->index = p.lane;
        logic->enemyList.push_back(pont);
    }
    return root;
}

GameObject* BuildExplosion() {
    GameObject* root = GameObject::CreateTemplate(kExplosionTemplate);
    std::vector<PartDef> parts;
    const engine::Color colours[] = {
        {1.0f, 0.55f, 0.1f, 0.85f}, {1.0f, 0.85f, 0.2f, 0.8f}, {0.95f, 0.25f, 0.1f, 0.7f}};
    for (int i = 0; i < 7; ++i) {
        PartDef p;
        p.mesh = "Sphere";
        // A seventh of a full turn per step. Sphere 0 is the larger one in the centre, and the
        // other six take steps one to six around it; sphere 1 lands at about (0.44, 1.27, 0.19).
        const float a = static_cast<float>(i) * 0.8976f;
        p.pos = i == 0 ? Vector3(0, 0.8f, 0)
                       : Vector3(0.7f * std::cos(a), 0.8f + 0.6f * std::sin(a), 0.2f * std::sin(a * 2));
        const float s = i == 0 ? 1.4f : 0.8f;
        p.scale = Vector3(s, s, s);
        p.color = colours[i % 3];
        p.unlit = true;
        p.transparent = true;
        parts.push_back(p);
    }
    AddParts(root, parts, 0.0f);
    // The effect sits on the root and stays active, unlike the hit flash, which is a hidden child.
    auto* e = root->AddComponent<EnemyEffect>();
    e->lifetime = 1.0f;
    e->grow = 2.5f;
    return root;
}

GameObject* BuildMissile() {
    GameObject* root = GameObject::CreateTemplate(kMissileTemplate);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    // Turning fast enough to hit a car a lane over needs more than the default cap.
    body->SetMaxAngularVelocity(50.0f);
    auto* col = root->AddComponent<engine::SphereCollider>();
    col->SetRadius(0.35f);
    col->SetIsTrigger(true);
    auto* m = root->AddComponent<Enemy_missile>();
    m->rig = body;
    m->explosion = engine::Resources::LoadTemplate(kExplosionTemplate);
    std::vector<PartDef> parts;
    // glow sets both unlit and transparent, as the two flame spheres need.
    auto add = [&](const char* mesh, Vector3 pos, Vector3 scale, engine::Color c, Vector3 rot = {},
                   bool glow = false) {
        PartDef p;
        p.mesh = mesh;
        p.pos = pos;
        p.scale = scale;
        p.color = c;
        p.rot = rot;
        p.unlit = glow;
        p.transparent = glow;
        parts.push_back(p);
    };
    // The capsule stands along y, so it is turned 90 degrees about x to lie along z. The nose is
    // at positive z, with fins and flames behind it.
    add("Capsule", {0, 0, 0}, {0.22f, 0.9f, 0.22f}, {0.92f, 0.92f, 0.95f}, {90, 0, 0});
    add("Sphere", {0, 0, 0.42f}, {0.2f, 0.2f, 0.22f}, {0.9f, 0.15f, 0.15f});
    add("Box", {0, 0, -0.35f}, {0.55f, 0.04f, 0.2f}, {0.9f, 0.15f, 0.15f});
    add("Box", {0, 0, -0.35f}, {0.04f, 0.55f, 0.2f}, {0.9f, 0.15f, 0.15f});
    add("Sphere", {0, 0, -0.62f}, {0.3f, 0.3f, 0.5f}, {1.0f, 0.7f, 0.2f, 0.9f}, {}, true);
    add("Sphere", {0, 0, -1.0f}, {0.22f, 0.22f, 0.6f}, {1.0f, 0.45f, 0.1f, 0.6f}, {}, true);
    AddParts(root, parts, 0.0f);
    return root;
}

}  // namespace

// Part positions are relative to their node under "model", not to the root directly when the node
// has been moved.
void AddParts(GameObject* root, const std::vector<PartDef>& parts, float spin) {
    GameObject* model = Child(root, "model");
    for (const PartDef& p : parts) {
        GameObject* parent = model;
        if (!p.node.empty()) {
            parent = Child(model, p.node.c_str());
            // Several parts can share the "spin" node, so the check keeps it to one EnemySpin.
            // With a spin of zero the node is still created but does not turn.
            if (p.node == "spin" && spin != 0.0f && !parent->GetComponent<EnemySpin>())
                parent->AddComponent<EnemySpin>()->degreesPerSecond = spin;
        }
        GameObject* go = GameObject::Create(p.mesh, parent->transform());
        // A copy, because MeshFor may halve y and the authored part must stay unchanged for the
        // next build.
        Vector3 scale = p.scale;
        auto mesh = MeshFor(p, scale);
        go->transform()->SetLocalPosition(p.pos);
        go->transform()->SetLocalEulerAngles(p.rot);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<engine::MeshRenderer>(mesh, MaterialFor(p));
    }
}

bool Register(std::string* error) {
    State& s = S();
    if (!s.registered) {
        // Set before loading, so a failure also counts as the one attempt.
        s.registered = true;
        auto data = LoadStageData([](const std::string& path) { return engine::Resources::LoadText(path); },
                                  &s.error);
        if (data) {
            // Moved into its final place before the loops below take addresses from it.
            s.data = std::move(*data);
            s.ok = true;
            for (const auto& [path, def] : s.data.enemies) {
                const EnemyDef* d = &def;
                engine::Resources::RegisterTemplate(path, [d] { return BuildEnemy(*d); });
            }
            for (const auto& set : s.data.sets)
                for (const TileDef& tile : set.tiles) {
                    const TileDef* t = &tile;
                    // The path must be built the same way as in TileSets. LoadStageData rejects
                    // repeated tile names, so no two tiles claim one path.
                    engine::Resources::RegisterTemplate("Stage/" + tile.name, [t] { return BuildTile(*t); });
                }
            engine::Resources::RegisterTemplate(kExplosionTemplate, [] { return BuildExplosion(); });
            engine::Resources::RegisterTemplate(kMissileTemplate, [] { return BuildMissile(); });
        }
    }
    // On success *error is left untouched.
    if (!s.ok && error) *error = s.error;
    return s.ok;
}

const StageData* Data() {
    return Register() ? &S().data : nullptr;
}

std::array<std::vector<const GameObject*>, kTileSetCount> TileSets() {
    std::array<std::vector<const GameObject*>, kTileSetCount> out;
    const StageData* data = Data();
    // After a failed load the caller gets an array of empty lists, not an error.
    if (!data) return out;
    for (std::size_t s = 0; s < out.size(); ++s)
        for (const TileDef& tile : data->sets[s].tiles)
            if (const GameObject* t = engine::Resources::LoadTemplate("Stage/" + tile.name))
                out[s].push_back(t);
    return out;
}

}  // namespace stage_content
