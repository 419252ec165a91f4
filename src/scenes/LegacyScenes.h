#pragma once
// The two scenes of the old lane runner, authored in code: "Title" (the best distance and a
// start button over the runner's course) and "Main" (the run). Registered by name with the
// scene manager; tests build them directly and run real frames.
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameControll;
class LifePanel;
class RovovoController;
class RunnerCourse;
class TitleController;

namespace scene {

struct LegacyTitleWorld {
    engine::Ref<TitleController> title;
    engine::Ref<engine::Text> highScoreLabel;
    engine::Ref<engine::Button> startButton;
};

struct LegacyRunWorld {
    engine::Ref<RovovoController> rovovo;
    engine::Ref<GameControll> control;
    engine::Ref<LifePanel> lifePanel;
    engine::Ref<RunnerCourse> course;
    engine::Ref<engine::Text> scoreLabel;
};

// Build the scene into the current world and wake it.
LegacyTitleWorld BuildLegacyTitleScene();
LegacyRunWorld BuildLegacyMainScene();

}  // namespace scene
