#pragma once
// The root of a road tile: places the tile and tells each spawn point which
// template to spawn, drawn by weight from the tile's own template list.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

class EnemyPont;

class StageLogic : public engine::Behaviour {
  public:
    // Active at _pos; every spawn point, in order, gets a fresh draw (even one that then
    // reuses its existing object and ignores it).
    void Init(engine::Vector3 _pos);
    void Init(engine::Vector3 _pos, engine::RandomSource& _random);
    // Off the road (`forGood`: its set is behind the road): what stands on it may serve other
    // tiles meanwhile.
    void Release(bool forGood);
    // The draw weight of templateList[i]: spawnRate[i], 1 where spawnRate has no entry.
    std::int32_t RateOf(std::size_t i) const { return i < spawnRate.size() ? spawnRate[i] : 1; }
    // templateList[i] with weight spawnRate[i] (1 where spawnRate has no entry).
    const engine::GameObject* GetRandomTemplate();
    const engine::GameObject* GetRandomTemplate(engine::RandomSource& _random);
    // Authoring aid: gathers the spawn points below the tile and snaps them to their lanes.
    void Find();

    void Awake() override;

    // Authored on the tile template.
    std::vector<engine::Ref<EnemyPont>> enemyList;
    std::vector<const engine::GameObject*> templateList;
    std::vector<std::int32_t> spawnRate;
    std::int32_t tileSet = 0;  // the set the road draws this tile from (set by the road)

  private:
    std::vector<std::int32_t> m_weights;  // reused by every draw
};
