#pragma once
// A spawn point on a road tile, in one lane. It makes its object a frame after its tile is
// first laid, from the template drawn then, and from then on re-initialises that same object
// on every reuse of the tile (the new draw is ignored); only an object that was removed (by a
// missile or the clean-up zone) is made anew, from the new draw.
//
// Objects come from the pool. While its tile is off the road a point lends its object to the
// pool, which hands it to another point only when it has nothing better: first objects of
// tiles the road has left behind for good, then those of tiles that may come back. A point
// whose object went elsewhere takes another of its template when its tile is laid again.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class Enemy;
class RunState;

class EnemyPont : public engine::Behaviour {
  public:
    // Its tile is laid: reuses its object if it still has it (the template is then ignored),
    // else makes one next frame.
    void Create(const engine::GameObject* _template);
    // Its tile is off the road (`forGood`: it will not be laid again): its object may serve
    // another point meanwhile.
    void Release(bool forGood);
    // Moves the point onto its lane's x, keeping y and z.
    void ResetPosition();
    // The object this point made, while it is still in play and still this point's: a removed
    // one waits in the pool and may come back on another point.
    Enemy* getMob() const;

    std::int32_t index = 0;  // lane 0..3 (authored)
    engine::Ref<Enemy> mob;
    engine::Ref<RunState> run;  // handed on to what it spawns (the road hands it here)
    std::uint32_t m_mobUse = 0;  // the pool's use count of mob when this point took it
    const engine::GameObject* m_template = nullptr;  // what mob was made from
    bool m_released = false;  // mob is lent to the pool (see Release)

  private:
    engine::Coroutine CreateMonster(const engine::GameObject* _template);
    void Hold(engine::GameObject* go, const engine::GameObject* _template, engine::Vector3 at);
};
