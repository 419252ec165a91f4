#include "game/EnemyPont.h"

#include "engine/pool/Pool.h"
#include "game/Enemy.h"
#include "game/GameBaseMgr.h"

void EnemyPont::Create(const engine::GameObject* _template) {
    if (Enemy* current = getMob()) {
        current->run = run;
        current->Init(transform()->position());
        return;
    }
    StartCoroutine(CreateMonster(_template));
}

engine::Coroutine EnemyPont::CreateMonster(const engine::GameObject* _template) {
    co_await engine::NextFrame{};
    if (!_template) co_return;
    engine::GameObject* go =
        engine::Pool::Get().Take(_template, engine::Vector3::zero(), engine::Quaternion::identity());
    engine::Transform* t = go->transform();
    const engine::Vector3 scale = t->localScale();
    // Attach under the point with a clean local pose, then give back the template's own scale.
    t->SetParent(transform(), false);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(scale);
    mob = go->GetComponent<Enemy>();
    m_mobUse = engine::Pool::UseCount(go);
    if (mob) {
        mob->run = run;
        const engine::Vector3 p = transform()->position();
        mob->Init(engine::Vector3(p.x, 0.0f, p.z));
    }
}

Enemy* EnemyPont::getMob() const {
    Enemy* e = mob.get();
    return e && engine::Pool::IsInUse(e->gameObject(), m_mobUse) ? e : nullptr;
}

void EnemyPont::ResetPosition() {
    engine::Vector3 p = transform()->position();
    p.x = GameBaseMgr::Instance()->GetLine(index);
    transform()->SetPosition(p);
}
