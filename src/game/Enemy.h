#pragma once
// Everything the car can meet on the road: monsters, coins, other cars, items.
#include <cstdint>

class Enemy {
public:
    enum eKIND : std::int32_t {
        monster = 0,
        gold = 1,
        car = 2,  // the only kind that crashes the car and the only missile target
        item_missile = 3,
        item_keyinverse = 4,
        item_addspeed = 5,
        item_minspeed = 6,
        jump = 7,
        item_turbo = 8,
    };
    enum eACTION_TYPE : std::int32_t {
        NO_MOVE = 0,
        MOVE = 1,        // drifts toward the car
        RANDOM_ANI = 2,  // pop-up, driven by an animator
        SHOOT = 3,       // launches itself at the car, driven by a legacy clip
    };
    enum eSTATE : std::int32_t {
        IDLE = 0,
        DEATH = 1,
    };
};
