#include "game/EnemyPont.h"

#include "engine/pool/Pool.h"
#include "game/Enemy.h"
#include "game/GameBaseMgr.h"

void EnemyPont::Create(const engine::GameObject* _template) {
    if (Enemy* current = getMob()) {
        engine::Pool::Get().Reclaim(current->gameObject(), m_mobUse);
        m_released = false;
        current->run = run;
        current->Init(transform()->position());
        return;
    }
    if (m_released && m_template) {
        // Its object went elsewhere while the tile was off the road: the point still holds its
        // template, at once, as a reuse would.
        m_released = false;
        Hold(engine::Pool::Get().Take(m_template, engine::Vector3::zero(), engine::Quaternion::identity()),
             m_template, transform()->position());
        return;
    }
    m_released = false;
    StartCoroutine(CreateMonster(_template));
}

void EnemyPont::Release(bool forGood) {
    Enemy* current = getMob();
    // A missile still homing on it would follow it to its next place, not where it stood.
    if (!current || *current->m_missilesAiming > 0) return;
    engine::Pool::Get().Lend(current->gameObject(), !forGood);
    m_released = true;
}

engine::Coroutine EnemyPont::CreateMonster(const engine::GameObject* _template) {
    co_await engine::NextFrame{};
    if (!_template) co_return;
    const engine::Vector3 p = transform()->position();
    Hold(engine::Pool::Get().Take(_template, engine::Vector3::zero(), engine::Quaternion::identity()), _template,
         engine::Vector3(p.x, 0.0f, p.z));
}

void EnemyPont::Hold(engine::GameObject* go, const engine::GameObject* _template, engine::Vector3 at) {
    if (!go) return;
    engine::Transform* t = go->transform();
    const engine::Vector3 scale = t->localScale();
    // Attach under the point with a clean local pose, then give back the template's own scale.
    t->SetParent(transform(), false);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(scale);
    mob = go->GetComponent<Enemy>();
    m_mobUse = engine::Pool::UseCount(go);
    m_template = _template;
    if (mob) {
        mob->run = run;
        mob->Init(at);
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
