#include "scenes/PlayScene.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/app/RunSummary.h"
#include "engine/input/Autopilot.h"
#include "game/ActionEffect.h"
#include "game/CarLogic.h"
#include "game/EnemyEffect.h"
#include "game/GameBaseMgr.h"
#include "game/GameSpeed.h"
#include "game/Rotators.h"
#include "game/SimpleFollow.h"
#include "game/StageGenerator.h"
#include "game/StageSetup.h"
#include "scenes/CarModels.h"
#include "scenes/PlayHud.h"
#include "scenes/PlayRoad.h"
#include "game/StageSetup.h"
#include "scenes/SceneVisuals.h"
#include "scenes/ServicesStart.h"
#include "data/progress/GameInfoMgr.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/ProgressSaver.h"
#include "ui/play/ResultPilot.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"
#include "ui/play/UIReadingScale.h"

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

// A one-shot world effect: a short burst that hides itself, rather than a ball left on the road.
GameObject* Burst(engine::Transform* parent, const char* name, const Shape& look) {
    GameObject* go = Effect(parent, name, look);
    auto* burst = go->AddComponent<EnemyEffect>();
    burst->lifetime = 0.4f;
    burst->grow = 1.4f;
    return go;
}

CarLogic* BuildCar(GameObject* root) {
    auto* car = root->AddComponent<CarLogic>();
    engine::Transform* t = root->transform();
    t->SetPosition({-0.7f, 0.0f, 0.0f});

    GameObject* bodies = GameObject::Create("bodies", t);
    for (std::size_t i = 0; i < kCarModelCount; ++i) car->car_objectlist.emplace_back(BuildCarModel(i, bodies->transform()));

    // Exhaust flames at the two pipes: normal, slow-down (green), inverted keys (red).
    auto exhaust = [&](const char* name, const char* hex) {
        GameObject* fx = GameObject::Create(name, t);
        for (float side : {-0.18f, 0.18f}) {
            AddShape(fx->transform(), "flame", {PrimitiveType::Sphere, {side, 0.14f, -0.8f}, {0.09f, 0.07f, 0.26f}, Hex(hex, 0.7f), {}, false, true});
            AddShape(fx->transform(), "core", {PrimitiveType::Sphere, {side, 0.14f, -0.74f}, {0.045f, 0.04f, 0.12f}, Hex("#FFFFFF", 0.8f), {}, false, true});
        }
        fx->SetActive(false);
        return fx;
    };
    car->effect_zarudi = exhaust("effect_zarudi", "#FF9E40");
    car->effect_zarudi_green = exhaust("effect_zarudi_green", "#4DFF88");
    car->effect_zarudi_red = exhaust("effect_zarudi_red", "#FF3D5A");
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

namespace {

// The run's figures for the headless summary line, read once after the last frame.
void AddSummaryFields() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::RunSummary::AddFinisher([] {
        UIPlayDlg* dlg = UIPlayDlg::instance();
        if (!dlg) return;
        engine::RunSummary::Set("distance", dlg->score);
        engine::RunSummary::Set("gold", dlg->gold);
        engine::RunSummary::Set("kills", dlg->killMonster);
        engine::RunSummary::Set("dead", dlg->isDeath);
        engine::RunSummary::Set("continues", UIResultDlg::stats().continues);
        engine::RunSummary::Set("restarts", UIResultDlg::stats().restarts);
        engine::RunSummary::Set("adverts", UIResultDlg::stats().adverts);
        engine::RunSummary::Set("wallet", GameInfoMgr::Instance()->gameData.getGold());
        engine::RunSummary::Set("best_score", GameInfoMgr::Instance()->gameData.getScore());
        if (CarLogic* car = dlg->car.get()) {
            engine::RunSummary::Set("base_speed", car->speed);
            engine::RunSummary::Set("real_speed", car->real_speed);
            engine::RunSummary::Set("lane", car->getIndex());
        }
    });
}

}  // namespace

PlayWorld BuildPlayScene(Session& session) {
    // A play scene reached other than through OpenPlayScene (the game's first scene, --scene)
    // is still the first life of a run, so its first continue costs 300 like any other.
    GameBaseMgr* base = GameBaseMgr::In(session);
    if (base->playCount < 1) base->playCount = 1;
    StartServices(session);
    AddSummaryFields();
    PlayWorld w;

    // Everything is wired while asleep, then woken at once, as a loaded scene would be.
    GameObject* scene = GameObject::Create("PlayScene");
    scene->SetActive(false);
    scene->AddComponent<FrameRate>();
    scene->AddComponent<GameSpeed>();
    scene->AddComponent<UIReadingScale>();
    scene->AddComponent<ProgressSaver>();

    GameObject* canvas = GameObject::Create("Canvas", scene->transform());
    auto* dlg = canvas->AddComponent<UIPlayDlg>();
    w.dlg = dlg;

    BuildHud(canvas, dlg);

    // World effects the enemies place.
    dlg->effect_crash = Burst(scene->transform(), "effect_crash",
                               {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#FFF176", 0.8f), {}, false, true});
    dlg->effect_gameover = Burst(scene->transform(), "effect_gameover",
                                  {PrimitiveType::Sphere, {}, {2.2f, 2.2f, 2.2f}, Hex("#FF7043", 0.85f), {}, false, true});
    dlg->effect_green = Burst(scene->transform(), "effect_green",
                               {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#69F0AE", 0.8f), {}, false, true});
    dlg->effect_red = Burst(scene->transform(), "effect_red",
                             {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#FF5252", 0.8f), {}, false, true});
    dlg->effect_star = Burst(scene->transform(), "effect_star",
                              {PrimitiveType::Sphere, {}, {1.2f, 1.2f, 1.2f}, Hex("#FFFFFF", 0.8f), {}, false, true});

    GameObject* carObj = GameObject::Create("Car", scene->transform());
    CarLogic* car = BuildCar(carObj);
    dlg->car = car;
    car->run = &dlg->run();
    w.car = car;

    GameObject* road = GameObject::Create("Road", scene->transform());
    auto* roadLogic = road->AddComponent<PlayRoad>();
    roadLogic->car = carObj;
    roadLogic->run = &dlg->run();
    // What stands on the road, and the car's missile gear.
    const unsigned botsBefore = engine::Autopilot::generation();
    roadLogic->stage = BuildStage(*car);
    // The road bot drives; on the result dialog the dialog's own pilot takes the keys. Only a
    // road bot the stage installed is wrapped: without one, the bot in place is whatever drove
    // before (the menu's, which calls back into this one).
    if (engine::Autopilot::enabled()) {
        engine::Autopilot::Fn roadBot;
        if (engine::Autopilot::generation() != botsBefore) roadBot = engine::Autopilot::current();
        engine::Autopilot::Set([road = std::move(roadBot)](engine::InputCommand& cmd) {
            if (!result_pilot::Fill(cmd) && road) road(cmd);
        });
    }

    GameObject* cam = GameObject::Create("Main Camera", scene->transform());
    // Straight behind the car, so the car sits in the middle of the picture.
    cam->transform()->SetPosition({-0.7f, 3.3f, -6.0f});
    cam->transform()->SetEulerAngles({16.0f, 0.0f, 0.0f});
    auto* follow = cam->AddComponent<SimpleFollow>();
    follow->target = carObj;
    follow->run = &dlg->run();
    AttachCamera(cam);
    w.camera = cam;
    w.follow = follow;

    scene->SetActive(true);
    return w;
}

// Code rather than data: the scene is mostly references between behaviours, which the
// compiler checks here and a data file could only check at load time.
static const bool kRegistered = engine::SceneManager::Register(GameBaseMgr::kPlayScene, [] { BuildPlayScene(Session::Current()); });

}  // namespace scene
