#include "game/StageLogic.h"

#include "framework/MathUtil.h"
#include "game/EnemyPont.h"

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
    return templateList[static_cast<std::size_t>(MathUtil::GetRandomRate(m_weights, _random))];
}

void StageLogic::Find() {
    std::vector<EnemyPont*> found;
    gameObject()->GetComponentsInChildren(found, true);
    enemyList.assign(found.begin(), found.end());
    for (auto& p : enemyList) p->ResetPosition();
}
