#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Ground contact tolerance: a controller resting on the plane after float
// round-off still counts as standing on it.
constexpr float kGroundSkin = 1e-4f;

bool solidObstacle(const Collider& c, const CharacterController& self) {
    return &c != &self && !c.isTrigger() && c.gameObject() != self.gameObject() &&
           PhysicsWorld::Participates(c);
}

std::vector<Ref<Collider>>& hitScratch() {
    static std::vector<Ref<Collider>> v;
    return v;
}

}  // namespace

CharacterController::CharacterController() {
    m_isController = true;
    SetRadius(0.5f);
    SetHeight(2.0f);
    SetDirection(Direction::Y);
}

bool CharacterController::blocked(Vector3 position) const {
    Transform* t = transform();
    const Vector3 saved = t->position();
    t->SetPosition(position);
    const physics::WorldShape me = worldShape();
    bool hit = false;
    for (const Collider* c : PhysicsWorld::Get().colliders()) {
        if (solidObstacle(*c, *this) && physics::Overlap(me, c->worldShape())) {
            hit = true;
            break;
        }
    }
    t->SetPosition(saved);
    return hit;
}

unsigned CharacterController::Move(Vector3 motion) {
    Transform* t = transform();
    const Vector3 start = t->position();
    Vector3 target = start + motion;
    m_flags = CollisionNone;
    m_isGrounded = false;

    const physics::Capsule now = worldShape().capsule;
    const float bottomOffset = std::min(now.a.y, now.b.y) - now.radius - start.y;
    const float ground = Physics::groundHeight();
    if (target.y + bottomOffset <= ground + kGroundSkin) {
        // Never below the plane; standing on it only counts when not moving up.
        target.y = std::max(target.y, ground - bottomOffset);
        if (motion.y <= 0.0f) {
            m_isGrounded = true;
            m_flags |= CollisionBelow;
        }
    }

    t->SetPosition(target);
    reportHits(motion);
    if (m_flags & CollisionSides) {
        // Run into something: keep the vertical part of the move only, unless that is
        // blocked too (already inside at the start), where stopping would trap it.
        const Vector3 upright{start.x, target.y, start.z};
        if (!blocked(upright)) t->SetPosition(upright);
    }
    const float dt = Time::deltaTime();
    m_velocity = dt > 0.0f ? (t->position() - start) / dt : Vector3::zero();
    return m_flags;
}

void CharacterController::reportHits(Vector3 motion) {
    const physics::WorldShape me = worldShape();
    const physics::Aabb myBox = me.bounds();
    auto& hits = hitScratch();
    hits.clear();
    for (Collider* c : PhysicsWorld::Get().colliders()) {
        if (!solidObstacle(*c, *this)) continue;
        const physics::WorldShape other = c->worldShape();
        if (other.bounds().overlaps(myBox) && physics::Overlap(me, other)) hits.emplace_back(c);
    }
    if (hits.empty()) return;
    m_flags |= CollisionSides;
    std::sort(hits.begin(), hits.end(), [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a.handleIndex() < b.handleIndex();
    });
    // Copied out: a handler may destroy what it hit or move this controller again.
    const std::vector<Ref<Collider>> found = hits;
    GameObject* own = gameObject();
    for (const Ref<Collider>& ref : found) {
        Collider* c = ref.get();
        if (!c) continue;
        const physics::Aabb ob = c->bounds();
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = c;
        hit.point = (Vector3::Max(ob.min, myBox.min) + Vector3::Min(ob.max, myBox.max)) * 0.5f;
        hit.moveLength = motion.magnitude();
        hit.moveDirection = hit.moveLength > 0.0f ? motion / hit.moveLength : Vector3::zero();
        for (std::size_t i = 0; i < own->components().size(); ++i) {
            auto* h = ComponentCast<ControllerColliderHitHandler>(own->components()[i].get());
            if (h && !own->components()[i]->isPendingDestroy()) h->OnControllerColliderHit(hit);
        }
    }
}

}  // namespace engine
