#pragma once
// A spawn point on a road tile, in one lane. It creates its object once, a frame
// after the tile is first laid, and from then on re-initialises that same object
// on every reuse of the tile; only an object that was destroyed (by a missile or
// the clean-up zone) is created anew.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

class Enemy;
class RunState;

class EnemyPont : public engine::Behaviour {
  public:
    // Reuses mob if it still exists (the template is then ignored), else creates one next frame.
    void Create(const engine::GameObject* _template);
    // Moves the point onto its lane's x, keeping y and z.
    void ResetPosition();
    // The object this point made, while it is still in play and still this point's: a removed
    // one waits in the pool and may come back on another point.
    Enemy* getMob() const;

    std::int32_t index = 0;  // lane 0..3 (authored)
    engine::Ref<Enemy> mob;
    engine::Ref<RunState> run;  // handed on to what it spawns (the road hands it here)
    std::uint32_t m_mobUse = 0;  // the pool's use count of mob when this point took it

  private:
    engine::Coroutine CreateMonster(const engine::GameObject* _template);
};
