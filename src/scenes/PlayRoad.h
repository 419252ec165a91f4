#pragma once
// The road surface under the run: 30-unit slabs with lane markings, verges and roadside
// props, moved from behind the car to the front so the road never ends and nothing is
// created while driving. What stands on the road belongs to the stage generator.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class RunState;

namespace scene {

class PlayRoad : public engine::Behaviour {
public:
    static constexpr float kSegmentLength = 30.0f;
    static constexpr int kSegmentCount = 8;

    void Awake() override;
    void LateUpdate() override;

    // Lays the slabs from the one that still reaches 10 units behind `z` forward, whichever
    // way `z` moved since the last call.
    void LayAround(float z);

    engine::Ref<engine::GameObject> car;
    engine::Ref<RunState> run;  // while it is dead the road waits where the car crashed
    std::vector<engine::Ref<engine::GameObject>> segments;

private:
    // The slab that lies at z = k * kSegmentLength: always the same one for the same k.
    static int SlotOf(int k);
};

// Sky colour, fog and the camera component on the camera object.
void AttachCamera(engine::GameObject* cameraObject);

}  // namespace scene
