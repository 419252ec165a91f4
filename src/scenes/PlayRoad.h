#pragma once
// The road surface under the run: 30-unit slabs with lane markings, verges and roadside
// props, moved from behind the car to the front so the road never ends and nothing is
// created while driving. What stands on the road belongs to the stage generator; the
// surface takes the colours of the tile set each stretch belongs to, and the slab where one
// set gives way to the next blends from the old colours to the new along its length.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/RoadLook.h"

class RunState;
class StageGenerator;

namespace engine {
class MeshRenderer;
}

namespace scene {

class PlayRoad : public engine::Behaviour {
public:
    static constexpr float kSegmentLength = 30.0f;
    static constexpr int kSegmentCount = 8;
    static constexpr int kBlendStrips = 10;  // pieces a slab's ground is cut into for a blend

    void Awake() override;
    void LateUpdate() override;

    // Lays the slabs from the one that still reaches 10 units behind `z` forward, whichever
    // way `z` moved since the last call.
    void LayAround(float z);

    engine::Ref<engine::GameObject> car;
    engine::Ref<RunState> run;            // while it is dead the road waits where the car crashed
    engine::Ref<StageGenerator> stage;    // whose sets the stretches belong to; none: one look
    std::vector<engine::Ref<engine::GameObject>> segments;

private:
    // Asphalt and the two verges.
    using Ground = std::array<engine::MeshRenderer*, 3>;

    // The slab that lies at z = k * kSegmentLength: always the same one for the same k.
    static int SlotOf(int k);
    void Paint(std::size_t slot, int k);
    bool LookOfSet(std::int32_t set, RoadLook& look) const;

    std::vector<Ground> m_ground;   // each slab's, whole along it
    std::vector<int> m_paintedFor;  // the k each slab was last painted for
    // The ground cut across into pieces, laid over the one slab at a change of sets (they lie
    // 1500 apart, so the road never shows two): which slab that is, or -1.
    engine::Ref<engine::GameObject> m_blend;
    std::array<Ground, kBlendStrips> m_blendPieces{};
    int m_blendSlot = -1;
    bool m_highContrast = false;
    std::uint32_t m_settingsApplied = ~0u;
};

// Sky colour, fog and the camera component on the camera object.
void AttachCamera(engine::GameObject* cameraObject);

}  // namespace scene
