/*
 * Assembles the title screen: a still piece of the course with the hero and three robots as a
 * backdrop, and a canvas with the logo, best distance, start button and key hint. The backdrop
 * reuses the run's makers but adds no course or character controller, so nothing there starts a
 * run. A click or the shortcut key goes through the button to TitleController. As in the run
 * scene, the root stays inactive until everything is linked.
 */
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/input/Autopilot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/legacy/GameControll.h"
#include "game/legacy/LegacyAutopilot.h"
#include "game/legacy/TitleController.h"
#include "scenes/LegacyLook.h"
#include "scenes/LegacyScenes.h"

using engine::GameObject;
using engine::Vector2;

namespace scene {

LegacyTitleWorld BuildLegacyTitleScene() {
    legacy::AddHighScoreToSummary();
    if (engine::Autopilot::enabled()) LegacyAutopilot::InstallForTitle();
    LegacyTitleWorld w;

    GameObject* root = GameObject::Create("Title");
    // Holds back waking until the controller has its label and the button its listener.
    root->SetActive(false);
    engine::Transform* r = root->transform();

    // The course and its hero behind the menu, as a poster.
    legacy::MakeSlab(r, -10.0f, 60.0f);
    GameObject* hero = GameObject::Create("Rovovo", r);
    hero->transform()->SetPosition({0, 0, 2.0f});
    // The model's face is on +z and the camera stands on the -z side. A turn of 180 would face it
    // squarely, and the extra 20 gives a slight three-quarter view.
    hero->transform()->SetEulerAngles({0, 200.0f, 0});
    // Only the model and its animator are added, so the hero stays in the default Idle state.
    legacy::AddRovovoModel(hero);
    for (int i = 0; i < 3; ++i) {
        GameObject* robo = legacy::MakeRobo(r);
        // The robots stand at x = -2, 0 and 2. The i % 2 term moves the middle one back, giving z
        // = 9, 12 and 9.
        robo->transform()->SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0, 9.0f + 3.0f * static_cast<float>(i % 2)});
    }
    legacy::MakeCamera(r, {0, 2.6f, -3.5f});

    GameObject* canvas = legacy::MakeCanvas(r);
    engine::Transform* c = canvas->transform();
    auto* title = canvas->AddComponent<TitleController>();
    w.title = title;

    legacy::MakeLabel(c, "logo", {0.5f, 1}, {0, -190}, {700, 150}, 120, Hex("#FFB74D"))->SetText("ROVOVO");
    w.highScoreLabel = legacy::MakeLabel(c, "highScoreLabel", {0.5f, 1}, {0, -330}, {700, 80}, 48, Hex("#FFFFFF"));
    title->highScoreLabel = w.highScoreLabel;

    GameObject* button = GameObject::Create("startButton", c);
    button->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 230}, {360, 120});
    auto* face = button->AddComponent<engine::Image>();
    // A corner radius of 60 is half the height, which rounds the ends into a pill.
    face->SetSprite(engine::Sprite::RoundedRect(360, 120, 60));
    face->SetColor(Hex("#FF7043"));
    // The face takes the press for the whole button, as the label above it ignores raycasts.
    face->SetRaycastTarget(true);
    auto* start = button->AddComponent<engine::Button>();
    start->SetTargetGraphic(face);
    start->shortcut = engine::Key::Enter;  // a pad's Start button reads as Enter
    // Holds a Ref instead of a raw pointer and checks it on each click, so a click after the
    // controller is gone does nothing.
    start->onClick.AddListener([t = engine::Ref<TitleController>(title)] {
        if (TitleController* tc = t.get()) tc->OnStartButtonClicked();
    });
    w.startButton = start;
    legacy::MakeLabel(button->transform(), "label", {0.5f, 0.5f}, {0, 0}, {360, 120}, 52, Hex("#FFFFFF"))->SetText("START");
    legacy::MakeLabel(c, "hint", {0.5f, 0}, {0, 120}, {700, 50}, 28, Hex("#FFFFFF"))
        ->SetText("Left / Right: lane    Space: jump");

    root->SetActive(true);
    return w;
}

// Registered under GameControll's constant at program start, so the scene can be loaded by that
// name.
static const bool kRegistered = engine::SceneManager::Register(GameControll::kTitleScene, [] { BuildLegacyTitleScene(); });

}  // namespace scene
