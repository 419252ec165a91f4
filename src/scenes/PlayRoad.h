#pragma once
// The road surface under the run: 30-unit slabs with lane markings, verges and roadside
// props, moved from behind the car to the front so the road never ends and nothing is
// created while driving. What stands on the road belongs to the stage generator.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace scene {

class PlayRoad : public engine::Behaviour {
public:
    static constexpr float kSegmentLength = 30.0f;
    static constexpr int kSegmentCount = 8;

    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> car;
    std::vector<engine::Ref<engine::GameObject>> segments;
    float nextZ = 0.0f;  // start of the next slab to lay
};

// Sky colour, fog and the camera component on the camera object.
void AttachCamera(engine::GameObject* cameraObject);

}  // namespace scene
