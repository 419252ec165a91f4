#pragma once
// The title screen: shows the best distance and starts a run.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class TitleController : public engine::Behaviour {
public:
    void Start() override;
    // For the title's start button.
    void OnStartButtonClicked();

    engine::Ref<engine::Text> highScoreLabel;  // editor field
};
