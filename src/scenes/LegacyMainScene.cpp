/*
 * Assembles the playable run: the character, a course of slabs with robots, a chasing camera, and
 * a canvas with the score and lives. The objects hang under one root that stays inactive while
 * they are made and linked to each other, and is switched on at the end. GameControll is given the
 * character, the score label and the life panel, while the course and the camera each hold the
 * character they follow. The returned struct gives the caller handles to the main parts.
 */
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Autopilot.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/legacy/ChaseCamera.h"
#include "game/legacy/GameControll.h"
#include "game/legacy/LegacyAutopilot.h"
#include "game/legacy/LifePanel.h"
#include "game/legacy/RovovoController.h"
#include "game/legacy/RunnerCourse.h"
#include "scenes/LegacyLook.h"
#include "scenes/LegacyScenes.h"

using engine::GameObject;

namespace scene {
namespace {

// Five slabs of 20 make 100 units of course.
constexpr int kSlabCount = 5;
constexpr float kSlabLength = 20.0f;

RovovoController* BuildRovovo(GameObject* character) {
    auto* cc = character->AddComponent<engine::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(2.0f);
    // Half of the height of 2, so the capsule spans y 0 to 2 and matches the model's soles.
    cc->SetCenter({0, 1.0f, 0});  // feet at the object's origin
    legacy::AddRovovoModel(character);
    auto* r = character->AddComponent<RovovoController>();
    // A jump clears a robot (0.9 high) for about half a second at top speed.
    r->gravity = 20.0f;
    r->speedZ = 9.0f;
    r->speedX = 10.0f;
    // With gravity 20 this rises 8 * 8 / 40 = 1.6 and lasts 0.8 seconds. The feet are above 0.9
    // for about 0.53 seconds, which at speed 9 covers some 4.8 units.
    r->speedJump = 8.0f;
    r->accelerationZ = 6.0f;
    return r;
}

LifePanel* BuildLifePanel(engine::Transform* canvas) {
    GameObject* panel = GameObject::Create("lifePanel", canvas);
    // The width is written for three icons at 76 apiece, while the loop follows DefaultLife.
    // Change them together.
    panel->AddComponent<engine::RectTransform>()->Place({1, 1}, {-24, -28}, {3 * 76, 70});
    // With the pivot in the top right corner, the offset of -24, -28 is the margin from that
    // corner of the screen.
    panel->GetComponent<engine::RectTransform>()->SetPivot({1, 1});
    auto* lives = panel->AddComponent<LifePanel>();
    for (int i = 0; i < RovovoController::DefaultLife; ++i) {
        GameObject* icon = GameObject::Create("life_" + std::to_string(i), panel->transform());
        icon->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {6.0f + 76.0f * static_cast<float>(i), 0}, {64, 64});
        auto* img = icon->AddComponent<engine::Image>();
        img->SetSprite(engine::Sprite::Circle(128));
        img->SetColor(Hex("#FF5A6E"));
        img->SetRaycastTarget(false);
        GameObject* shine = GameObject::Create("shine", icon->transform());
        shine->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {-10, 10}, {20, 20});
        auto* s = shine->AddComponent<engine::Image>();
        s->SetSprite(engine::Sprite::Circle(64));
        s->SetColor(Hex("#FFFFFF", 0.7f));
        s->SetRaycastTarget(false);
        // Added in index order, so icons[0] is the leftmost.
        lives->icons.emplace_back(icon);
    }
    return lives;
}

}  // namespace

LegacyRunWorld BuildLegacyMainScene() {
    legacy::AddHighScoreToSummary();
    LegacyRunWorld w;
    GameObject* root = GameObject::Create("Main");
    // Keeps components from waking while their links are still unset, such as the course's runner
    // or the control's labels.
    root->SetActive(false);
    engine::Transform* r = root->transform();

    GameObject* character = GameObject::Create("Rovovo", r);
    RovovoController* rovovo = BuildRovovo(character);
    w.rovovo = rovovo;

    GameObject* courseObj = GameObject::Create("Course", r);
    auto* course = courseObj->AddComponent<RunnerCourse>();
    course->runner = character;
    course->slabLength = kSlabLength;
    // The slabs start at -10, 10, 30, 50 and 70. The first begins behind the character, so there
    // is ground at its back when the run starts.
    for (int i = 0; i < kSlabCount; ++i)
        course->slabs.emplace_back(legacy::MakeSlab(courseObj->transform(), -10.0f + kSlabLength * static_cast<float>(i), kSlabLength));
    // Captures nothing, so the course may keep and call it after this function has returned.
    course->makeRobo = [](engine::Transform* parent) { return legacy::MakeRobo(parent); };
    w.course = course;

    GameObject* cam = legacy::MakeCamera(r, {0, 3.6f, -5.5f});
    // The camera is not a child of the character; it follows only through this target.
    cam->AddComponent<ChaseCamera>()->target = character;

    GameObject* canvas = legacy::MakeCanvas(r);
    auto* control = canvas->AddComponent<GameControll>();
    control->rovovo = rovovo;
    engine::Text* score = legacy::MakeLabel(canvas->transform(), "scoreLabel", {0, 1}, {24, -28}, {420, 70}, 44, Hex("#FFFFFF"));
    score->rectTransform()->SetPivot({0, 1});
    // Replaces the label's centred default, so the left edge stays put as the number grows.
    score->SetAlignment(engine::TextAnchor::MiddleLeft);
    control->scoreLabel = score;
    w.scoreLabel = score;
    control->lifePanel = BuildLifePanel(canvas->transform());
    w.lifePanel = control->lifePanel;
    w.control = control;

    // Needs the finished character and course, and comes before the root wakes so that it is in
    // place from the first frame.
    if (engine::Autopilot::enabled()) LegacyAutopilot::InstallForRun(*rovovo, *course);
    root->SetActive(true);
    return w;
}

// The initialiser registers the scene at program start. The lambda drops the returned handles, and
// the scene lives on in the world.
static const bool kRegistered = engine::SceneManager::Register(GameControll::kMainScene, [] { BuildLegacyMainScene(); });

}  // namespace scene
