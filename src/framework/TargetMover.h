#pragma once
// Movers that head for a target and stop there, keeping their last position, delta and
// rotation; a new SetTarget (and Start) sends them off again.
#include <vector>

#include "engine/nav/NavMesh.h"
#include "framework/Mover.h"

// A straight line to the target.
class TargetMover : public Mover {
public:
    void Update() override;
};

// A 10-point arc that rises between the start and the target by half their ground distance
// (a thrown or jumping thing), facing along it.
class TargetCurveMover : public Mover {
public:
    static constexpr int kPathPoints = 10;

    // Builds the arc from where the mover stands now; the first waypoint becomes m_target.
    void SetTarget(engine::Vector3 _target) override;
    void Update() override;

    const std::vector<engine::Vector3>& getPath() const { return m_path; }
    int getPathIndex() const { return m_iPathIndex; }

protected:
    std::vector<engine::Vector3> m_path;
    int m_iPathIndex = 0;
};

// Corner by corner along the shortest path on the scene's navigation mesh (area 0 ground).
// Without a path it heads straight for the target.
class TargetNavPathMover : public Mover {
public:
    static constexpr std::uint32_t kAreaMask = 1;

    // Asks for the path from the current position to m_target, then goes.
    void Start() override;
    void Update() override;

    const engine::NavMeshPath& getPath() const { return m_NaviPath; }
    int getPathIndex() const { return m_iPathIndex; }

protected:
    int m_iPathIndex = 0;
    engine::NavMeshPath m_NaviPath;
};
