#pragma once
// A crossed speaker on the play screen while the game is muted (the mute key, or both volumes
// turned down on the options), so a silent run never reads as a broken one.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class UIMuteMark : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mark;  // (editor) shown exactly while muted

    void Start() override { Update(); }
    void Update() override;
};
