#pragma once
// The endless course under the runner: ground slabs moved from behind it to the front, and
// rows of "Robo" obstacles laid ahead of it. Rows come closer together and block more lanes
// the farther the run gets, but every row leaves at least one lane open.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class RunnerCourse : public engine::Behaviour {
public:
    static constexpr float kFirstRowZ = 24.0f;
    static constexpr float kLayAhead = 60.0f;  // rows exist this far in front of the runner
    static constexpr float kKeepBehind = 6.0f;  // and are removed once this far behind

    // Gap to the next row and lanes a row blocks, at distance z.
    static float RowGap(float z);
    static int BlockedLanes(float z);

    void Start() override;
    void LateUpdate() override;

    const std::vector<engine::Ref<engine::GameObject>>& robos() const { return m_robos; }

    // Editor fields.
    engine::Ref<engine::GameObject> runner;
    std::vector<engine::Ref<engine::GameObject>> slabs;  // laid end to end from z = 0
    float slabLength = 20.0f;
    // Makes one obstacle (tagged "Robo", with a solid collider) under `parent`.
    std::function<engine::GameObject*(engine::Transform* parent)> makeRobo;

private:
    void LayRow(float z);
    void MoveSlabsAhead(float runnerZ);

    std::vector<engine::Ref<engine::GameObject>> m_robos;
    float m_nextRowZ = kFirstRowZ;
};
