#include "scenes/PlayScene.h"

#include <string>

#include "engine/input/Input.h"
#include "game/ActionEffect.h"
#include "game/CarLogic.h"
#include "game/GameBaseMgr.h"
#include "game/Rotators.h"
#include "game/SimpleFollow.h"
#include "scenes/CarModels.h"
#include "scenes/PlayHud.h"
#include "scenes/PlayRoad.h"
#include "scenes/SceneVisuals.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

#include "engine/core/SceneManager.h"

using engine::GameObject;
using engine::Key;
using engine::PrimitiveType;
using engine::Vector3;

namespace scene {
namespace {

// An effect object that starts hidden; the play screen and the car switch it.
GameObject* Effect(engine::Transform* parent, const char* name, const Shape& look) {
    GameObject* go = GameObject::Create(name, parent);
    AddShape(go->transform(), "look", look);
    go->SetActive(false);
    return go;
}

CarLogic* BuildCar(GameObject* root) {
    auto* car = root->AddComponent<CarLogic>();
    engine::Transform* t = root->transform();
    t->SetPosition({-0.7f, 0.0f, 0.0f});

    GameObject* bodies = GameObject::Create("bodies", t);
    for (std::size_t i = 0; i < kCarModelCount; ++i) car->car_objectlist.emplace_back(BuildCarModel(i, bodies->transform()));

    // Exhaust glow behind the car: normal, slow-down (green), inverted keys (red).
    car->effect_zarudi = Effect(t, "effect_zarudi",
                                {PrimitiveType::Sphere, {0, 0.25f, -0.8f}, {0.3f, 0.2f, 0.45f}, Hex("#FFB74D", 0.7f), {}, false, true});
    car->effect_zarudi_green = Effect(
        t, "effect_zarudi_green", {PrimitiveType::Sphere, {0, 0.25f, -0.8f}, {0.36f, 0.24f, 0.55f}, Hex("#66FF8C", 0.75f), {}, false, true});
    car->effect_zarudi_red = Effect(
        t, "effect_zarudi_red", {PrimitiveType::Sphere, {0, 0.25f, -0.8f}, {0.36f, 0.24f, 0.55f}, Hex("#FF4D6A", 0.75f), {}, false, true});
    car->effect_shield = Effect(t, "effect_shield",
                                {PrimitiveType::Sphere, {0, 0.45f, 0}, {1.25f, 1.0f, 1.8f}, Hex("#40C4FF", 0.28f), {}, false, true});

    // Lane-change flashes on the side the button was pressed.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.55f : 0.55f;
        GameObject* fx = Effect(t, side == 0 ? "fx_left" : "fx_right",
                                {PrimitiveType::Box, {x, 0.3f, -0.2f}, {0.08f, 0.3f, 1.0f}, Hex("#FFFFFF", 0.6f), {}, false, true});
        fx->SetActive(true);  // the car closes it when it wakes
        auto* effect = fx->AddComponent<ActionEffect>();
        effect->lifeTme = 0.3f;
        (side == 0 ? car->left : car->right) = effect;
    }

    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("missile_" + std::to_string(i), t);
        p->transform()->SetLocalPosition({-0.3f + 0.3f * static_cast<float>(i), 0.6f, 0.6f});
        car->missile_list.emplace_back(p->transform());
    }
    return car;
}

}  // namespace

PlayWorld BuildPlayScene() {
    GameBaseMgr::Instance();
    PlayWorld w;

    // Everything is wired while asleep, then woken at once, as a loaded scene would be.
    GameObject* scene = GameObject::Create("PlayScene");
    scene->SetActive(false);
    scene->AddComponent<FrameRate>();

    GameObject* canvas = GameObject::Create("Canvas", scene->transform());
    auto* dlg = canvas->AddComponent<UIPlayDlg>();
    w.dlg = dlg;

    BuildHud(canvas, dlg);

    // World effects the enemies place.
    dlg->effect_crash = Effect(scene->transform(), "effect_crash",
                               {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#FFF176", 0.8f), {}, false, true});
    dlg->effect_gameover = Effect(scene->transform(), "effect_gameover",
                                  {PrimitiveType::Sphere, {}, {2.2f, 2.2f, 2.2f}, Hex("#FF7043", 0.85f), {}, false, true});
    dlg->effect_green = Effect(scene->transform(), "effect_green",
                               {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#69F0AE", 0.8f), {}, false, true});
    dlg->effect_red = Effect(scene->transform(), "effect_red",
                             {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#FF5252", 0.8f), {}, false, true});
    dlg->effect_star = Effect(scene->transform(), "effect_star",
                              {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#FFFFFF", 0.8f), {}, false, true});

    GameObject* carObj = GameObject::Create("Car", scene->transform());
    CarLogic* car = BuildCar(carObj);
    dlg->car = car;
    w.car = car;

    GameObject* road = GameObject::Create("Road", scene->transform());
    auto* roadLogic = road->AddComponent<PlayRoad>();
    roadLogic->car = carObj;

    GameObject* cam = GameObject::Create("Main Camera", scene->transform());
    cam->transform()->SetPosition({0.0f, 3.6f, -5.2f});
    cam->transform()->SetEulerAngles({18.0f, 0.0f, 0.0f});
    auto* follow = cam->AddComponent<SimpleFollow>();
    follow->target = carObj;
    AttachCamera(cam);
    w.camera = cam;
    w.follow = follow;

    scene->SetActive(true);
    return w;
}

// Code rather than data: the scene is mostly references between behaviours, which the
// compiler checks here and a data file could only check at load time.
static const bool kRegistered = engine::SceneManager::Register(GameBaseMgr::kPlayScene, [] { BuildPlayScene(); });

}  // namespace scene
