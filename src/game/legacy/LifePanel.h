#pragma once
// One icon per life left.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LifePanel : public engine::Behaviour {
public:
    // Icon i shows exactly when i < life.
    void UpdateLife(int life);

    std::vector<engine::Ref<engine::GameObject>> icons;  // editor field
};
