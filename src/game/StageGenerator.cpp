#include "game/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Hash.h"
#include "engine/core/World.h"
#include "engine/pool/Pool.h"
#include "game/EnemyPont.h"
#include "game/RunState.h"
#include "game/RunStats.h"
#include "game/StageLogic.h"
#include "game/StageSound.h"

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
    return static_cast<std::int32_t>(engine::Fnv1a32(name));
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
    if (!tile) tile = MakeTile(tmpl, CurrentSet(), pos);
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

StageLogic* StageGenerator::MakeTile(const engine::GameObject* tmpl, std::int32_t set, engine::Vector3 pos) {
    engine::GameObject* go = engine::Instantiate(tmpl, pos, engine::Quaternion::identity());
    StageLogic* tile = go->GetComponent<StageLogic>();
    tile->tileSet = set;
    (*m_pool)[NameHash(tmpl->name())].push_back(tile);
    return tile;
}

std::int32_t StageGenerator::CurrentSet() const {
    return std::clamp(m_stageIndex, 0, maxStage - 1);
}

std::int32_t StageGenerator::SetAt(float z) const {
    // As the per-frame step reads the car's place; no set lies behind the start line.
    const std::int32_t stage = static_cast<std::int32_t>(z / static_cast<float>(changeStageScore));
    return std::clamp(stage, 0, maxStage - 1);
}

void StageGenerator::DestroyOldestStage() {
    if (generatedStageList->empty()) return;
    engine::Ref<engine::GameObject> oldest = generatedStageList->front();
    generatedStageList->erase(generatedStageList->begin());
    if (!oldest) return;
    oldest->SetActive(false);
    StageLogic* tile = oldest->GetComponent<StageLogic>();
    if (tile) tile->Release(tile->tileSet < m_releasedBelow);
}

void StageGenerator::ReleasePassedSets() {
    // The distance only grows, so a set behind the car is never drawn from again.
    m_releasedBelow = CurrentSet();
    for (auto& [key, list] : *m_pool)
        for (auto& t : list)
            if (t && t->tileSet < m_releasedBelow && !t->gameObject()->activeSelf()) t->Release(true);
}

std::size_t StageGenerator::pooledTileCount() const {
    std::size_t n = 0;
    for (const auto& [key, list] : *m_pool) n += list.size();
    return n;
}

void StageGenerator::WarmTiles() {
    // The road holds at most preInstantiate + 2 tiles, plus the one laid before the oldest
    // goes: that many copies of a tile can lie at once, and no more are ever needed.
    const std::size_t copies = static_cast<std::size_t>(preInstantiate + 3);
    const std::int32_t saved = m_stageIndex;
    for (std::int32_t set = 0; set < maxStage; ++set) {
        m_stageIndex = set;
        for (const engine::GameObject* tmpl : getStage()) {
            if (!tmpl) continue;
            while ((*m_pool)[NameHash(tmpl->name())].size() < copies)
                MakeTile(tmpl, set, engine::Vector3::zero())->gameObject()->SetActive(false);
        }
    }
    m_stageIndex = saved;
}

void StageGenerator::ReserveSpawns() {
    // What one copy of each tile of a set holds of each template, by the draws' weights: the
    // pool starts with `spawnReserve` times the most that any set asks, and room for chance
    // (three standard deviations of a count with that mean). Templates in the order the sets
    // first name them, so the clones are made in the same order in every run.
    std::vector<std::pair<const engine::GameObject*, double>> most;
    std::vector<double> share;
    const std::int32_t saved = m_stageIndex;
    for (std::int32_t set = 0; set < maxStage; ++set) {
        m_stageIndex = set;
        share.assign(most.size(), 0.0);
        for (const engine::GameObject* tmpl : getStage()) {
            const StageLogic* tile = tmpl ? tmpl->GetComponent<StageLogic>() : nullptr;
            if (!tile) continue;
            double sum = 0.0;
            for (std::size_t i = 0; i < tile->templateList.size(); ++i) sum += tile->RateOf(i);
            if (sum <= 0.0) continue;
            const double points = static_cast<double>(tile->enemyList.size());
            for (std::size_t i = 0; i < tile->templateList.size(); ++i) {
                auto it = std::find_if(most.begin(), most.end(),
                                       [&](const auto& m) { return m.first == tile->templateList[i]; });
                if (it == most.end()) {
                    most.emplace_back(tile->templateList[i], 0.0);
                    share.push_back(0.0);
                    it = most.end() - 1;
                }
                share[static_cast<std::size_t>(it - most.begin())] += points * tile->RateOf(i) / sum;
            }
        }
        for (std::size_t i = 0; i < most.size(); ++i) most[i].second = std::max(most[i].second, share[i]);
    }
    m_stageIndex = saved;
    for (const auto& [t, n] : most) {
        const double mean = n * spawnReserve;
        engine::Pool::Get().Reserve(t, static_cast<std::size_t>(std::ceil(mean + 3.0 * std::sqrt(mean))));
    }
}

void StageGenerator::Start() {
    // Everything the road can need is made before the first frame: every copy of every tile,
    // what stands on them, their sounds. Play then only reuses.
    WarmTiles();
    ReserveSpawns();
    ReserveStageSounds(kSoundsAtOnce);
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
    if (CurrentSet() > m_releasedBelow) ReleasePassedSets();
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
