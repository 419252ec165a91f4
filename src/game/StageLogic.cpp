#include "game/StageLogic.h"

#include <algorithm>
#include <limits>

#include "game/EnemyPont.h"

namespace {
// The game's weighted pick (r uniform in [0, sum), first index whose running sum exceeds
// r, 0 when none does), on a caller-given source so a test can walk it seed by seed.
std::int32_t PickWeighted(const std::vector<std::int32_t>& weights, engine::RandomSource& random) {
    std::int64_t sum = 0;
    for (std::int32_t w : weights) sum += w;
    const int upper = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    const std::int64_t r = upper > 0 ? random.Range(0, upper) : 0;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r < running) return static_cast<std::int32_t>(i);
    }
    return 0;
}
}  // namespace

void StageLogic::Awake() {
    // Each tile is made before play: what a draw and a spawn use is made room for here.
    m_weights.reserve(templateList.size());
    for (auto& p : enemyList) {
        if (!p) continue;
        p->ResetPosition();
        p->transform()->ReserveChildren(1);
        p->ReserveCoroutines(1);
    }
}

void StageLogic::Init(engine::Vector3 _pos) {
    Init(_pos, engine::Random::Source());
}

void StageLogic::Init(engine::Vector3 _pos, engine::RandomSource& _random) {
    gameObject()->SetActive(true);
    transform()->SetPosition(_pos);
    for (auto& p : enemyList) {
        const engine::GameObject* tmpl = GetRandomTemplate(_random);
        if (p) p->Create(tmpl);
    }
}

void StageLogic::Release(bool forGood) {
    for (auto& p : enemyList)
        if (p) p->Release(forGood);
}

const engine::GameObject* StageLogic::GetRandomTemplate() {
    return GetRandomTemplate(engine::Random::Source());
}

const engine::GameObject* StageLogic::GetRandomTemplate(engine::RandomSource& _random) {
    if (templateList.empty()) return nullptr;
    m_weights.clear();
    for (std::size_t i = 0; i < templateList.size(); ++i)
        m_weights.push_back(RateOf(i));
    return templateList[static_cast<std::size_t>(PickWeighted(m_weights, _random))];
}

void StageLogic::Find() {
    std::vector<EnemyPont*> found;
    gameObject()->GetComponentsInChildren(found, true);
    enemyList.assign(found.begin(), found.end());
    for (auto& p : enemyList) p->ResetPosition();
}
