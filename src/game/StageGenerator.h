#pragma once
// The endless road: keeps `preInstantiate` tiles of 30 units laid ahead of the
// car, retires the oldest behind it, and takes tiles from a pool instead of
// creating them again. Which tiles may appear depends on the distance: the tile
// set changes every 1500 units (17 sets), and within a set one more tile from the
// front of its list becomes eligible every 120 m.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Random.h"

class RunState;
class StageLogic;

class StageGenerator : public engine::Behaviour {
  public:
    static constexpr std::int32_t StageTipSize = 30;
    static constexpr std::int32_t maxStage = 17;

    // The tile set of m_stageIndex (16 and 17 both give the last one).
    const std::vector<const engine::GameObject*>& getStage() const;
    // How many tiles of the current set are eligible: min(set size, distance score / 120).
    std::int32_t GetStageMaxIndex() const;
    engine::GameObject* GenerateStage(std::int32_t tipIndex);
    void UpdateStage(std::int32_t toTipIndex);
    // Deactivates the oldest tile; it stays in the pool.
    void DestroyOldestStage();
    // The index of the tile list the road draws from now (16 and 17 share the last).
    std::int32_t CurrentSet() const;
    // The index of the tile list the road draws from while the car is at z.
    std::int32_t SetAt(float z) const;

    void Start() override;

    // Draws go here (the shared engine source unless a test hands in its own).
    void SetRandomSource(engine::RandomSource& source) { m_random = &source; }
    // The pool's key of a template name (FNV-1a, 32 bits).
    static std::int32_t NameHash(std::string_view name);
    // Tile objects ever created, over every pool list.
    std::size_t pooledTileCount() const;

    std::int32_t currentTipIndex = 0;
    engine::Ref<engine::Transform> character;  // the car (authored)
    engine::Ref<RunState> run;                 // handed on to every spawn point it lays
    std::vector<const engine::GameObject*> stageTips, stageTips_1, stageTips_2, stageTips_3, stageTips_4,
        stageTips_5, stageTips_6, stageTips_7, stageTips_8, stageTips_9, stageTips_10, stageTips_11,
        stageTips_12, stageTips_13, stageTips_14, stageTips_15, stageTips_16;
    std::int32_t preInstantiate = 5;  // authored
    // Tiles belong to one generator: a clone starts with no road laid and an empty pool.
    engine::NotCopied<std::vector<engine::Ref<engine::GameObject>>> generatedStageList;
    std::int32_t m_startTipIndex = 2;
    std::int32_t m_stageIndex = 0;
    std::int32_t changeScore = 120;
    std::int32_t changeStageScore = 1500;
    double spawnReserve = 3.0;
    static constexpr std::size_t kSoundsAtOnce = 8;  // players made per road sound
    engine::NotCopied<std::unordered_map<std::int32_t, std::vector<engine::Ref<StageLogic>>>> m_pool;

  private:
    void WarmTiles();
    void ReserveSpawns();
    StageLogic* MakeTile(const engine::GameObject* tmpl, std::int32_t set, engine::Vector3 pos);
    void ReleasePassedSets();
    engine::Coroutine Update_cor();
    void Step();
    engine::RandomSource* m_random = nullptr;
    bool m_wasTurbo = false;  // for counting turbo starts in the run summary
    std::int32_t m_releasedBelow = 0;  // tiles of sets below this have lent what they hold
};
