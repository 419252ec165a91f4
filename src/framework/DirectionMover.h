#pragma once
// Movers that travel a fixed direction without end (they never stop by themselves).
#include "framework/Mover.h"

// Faces its direction of travel.
class DirectionMover : public Mover {
public:
    // Unit speed toward pos from where the mover stands now; m_target is left alone.
    void SetTarget(engine::Vector3 pos) override;
    // Taken as given: its length scales the speed.
    void SetDirection(engine::Vector3 dir) { m_direction = dir; }
    engine::Vector3 getDirection() const { return m_direction; }
    void Update() override;

protected:
    // The frame's displacement into m_delta; false while stopped.
    bool Advance();

    engine::Vector3 m_direction{};
};

// The same travel for flat sprites and markers: the rotation is never touched.
class DirectionMover_2d : public DirectionMover {
public:
    void Update() override;
};
