#include "game/StageGenerator.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/EnemyPont.h"
#include "game/RunState.h"
#include "game/RunStats.h"
#include "game/StageLogic.h"

const std::vector<const engine::GameObject*>& StageGenerator::getStage() const {
    switch (m_stageIndex) {
        case 0:
            return stageTips;
        case 1:
            return stageTips_1;
        case 2:
            return stageTips_2;
        case 3:
            return stageTips_3;
        case 4:
            return stageTips_4;
        case 5:
            return stageTips_5;
        case 6:
            return stageTips_6;
        case 7:
            return stageTips_7;
        case 8:
            return stageTips_8;
        case 9:
            return stageTips_9;
        case 10:
            return stageTips_10;
        case 11:
            return stageTips_11;
        case 12:
            return stageTips_12;
        case 13:
            return stageTips_13;
        case 14:
            return stageTips_14;
        case 15:
            return stageTips_15;
        default:
            return stageTips_16;
    }
}

std::int32_t StageGenerator::GetStageMaxIndex() const {
    const std::int64_t score = run ? run->score : 0;
    const std::int64_t byDistance = score / changeScore;
    const std::int64_t size = static_cast<std::int64_t>(getStage().size());
    return static_cast<std::int32_t>(byDistance < size ? byDistance : size);
}

std::int32_t StageGenerator::NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

engine::GameObject* StageGenerator::GenerateStage(std::int32_t tipIndex) {
    engine::RandomSource& random = m_random ? *m_random : engine::Random::Source();
    const std::int32_t bound = GetStageMaxIndex();
    const std::int32_t a = bound > 0 ? random.Range(0, bound) : 0;
    const engine::GameObject* tmpl = getStage()[static_cast<std::size_t>(a)];

    auto& list = (*m_pool)[NameHash(tmpl->name())];
    StageLogic* tile = nullptr;
    for (auto& t : list) {
        if (t && !t->gameObject()->activeSelf()) {
            tile = t.get();
            break;
        }
    }
    const engine::Vector3 pos(0.0f, 0.0f, static_cast<float>(StageTipSize * tipIndex));
    if (!tile) {
        engine::GameObject* go = engine::Instantiate(tmpl, pos, engine::Quaternion::identity());
        tile = go->GetComponent<StageLogic>();
        list.push_back(tile);
    }
    for (auto& point : tile->enemyList)
        if (point) point->run = run;
    tile->Init(pos, random);
    return tile->gameObject();
}

void StageGenerator::UpdateStage(std::int32_t toTipIndex) {
    if (currentTipIndex >= toTipIndex) return;
    for (std::int32_t i = currentTipIndex + 1; i <= toTipIndex; ++i)
        generatedStageList->push_back(GenerateStage(i));
    while (static_cast<std::int32_t>(generatedStageList->size()) > preInstantiate + 2) DestroyOldestStage();
    currentTipIndex = toTipIndex;
}

void StageGenerator::DestroyOldestStage() {
    if (generatedStageList->empty()) return;
    engine::Ref<engine::GameObject> oldest = generatedStageList->front();
    generatedStageList->erase(generatedStageList->begin());
    if (oldest) oldest->SetActive(false);
}

std::size_t StageGenerator::pooledTileCount() const {
    std::size_t n = 0;
    for (const auto& [key, list] : *m_pool) n += list.size();
    return n;
}

void StageGenerator::Start() {
    currentTipIndex = m_startTipIndex - 1;
    generatedStageList->reserve(static_cast<std::size_t>(preInstantiate + 3));
    UpdateStage(preInstantiate);
    StartCoroutine(Update_cor());
}

void StageGenerator::Step() {
    if (!character) return;
    // A crashed car is thrown and keeps drifting forward while the result dialog waits; the
    // road it left is what a continue comes back to, so nothing new is laid until then.
    if (run && run->isDeath) return;
    const float z = character->position().z;
    std::int32_t stage = static_cast<std::int32_t>(z / static_cast<float>(changeStageScore));
    if (stage >= maxStage + 1) stage = maxStage;
    m_stageIndex = stage;
    StageRunStats& stats = StageRunStats::Get();
    stats.stage_index = stage;
    if (run) {
        if (run->isTurbo() && !m_wasTurbo) stats.turbo_count += 1;
        m_wasTurbo = run->isTurbo();
    }
    const std::int32_t toTip =
        static_cast<std::int32_t>(z / static_cast<float>(StageTipSize)) + preInstantiate;
    if (currentTipIndex < toTip) UpdateStage(toTip);
}

engine::Coroutine StageGenerator::Update_cor() {
    co_await engine::NextFrame{};
    for (;;) {
        Step();
        co_await engine::NextFrame{};
    }
}
