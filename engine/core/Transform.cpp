#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::WorldPose(Vector3& pos, Quaternion& rot, Vector3& scale) const {
    // Deep objects (wheels under a car under a tile) are read many times a frame and most
    // of them do not move in it: derive once, reuse until the chain changes. The derivation
    // keeps its order of operations, so the values are the same to the bit.
    if (ChangedSince(m_poseReading)) {
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
        for (const Transform* p = m_parent; p; p = p->m_parent) {
            m_worldPosition = p->m_localPosition + p->m_localRotation * Vector3::Scale(p->m_localScale, m_worldPosition);
            m_worldRotation = p->m_localRotation * m_worldRotation;
            m_worldScale = Vector3::Scale(p->m_localScale, m_worldScale);
        }
        m_poseReading = ClockNow();
    }
    pos = m_worldPosition;
    rot = m_worldRotation;
    scale = m_worldScale;
}

Vector3 Transform::position() const {
    Vector3 p, s;
    Quaternion r;
    WorldPose(p, r, s);
    return p;
}

Quaternion Transform::rotation() const {
    Vector3 p, s;
    Quaternion r;
    WorldPose(p, r, s);
    return r;
}

Vector3 Transform::lossyScale() const {
    Vector3 p, s;
    Quaternion r;
    WorldPose(p, r, s);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    m_localRotation = m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 wp, ws;
    Quaternion wr;
    WorldPose(wp, wr, ws);
    return wp + wr * Vector3::Scale(ws, p);
}

namespace {
// Gives 0 for a flattened axis, where dividing would put infinity or NaN into a local position.
float SafeInv(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
}  // namespace

// Undoes TransformPoint in reverse order: offset, rotation, scale. For a transform at x 5 with
// scale 2 and no rotation, 7 becomes (7 - 5) * 0.5 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 wp, s;
    Quaternion wr;
    WorldPose(wp, wr, s);
    const Vector3 d = Quaternion::Inverse(wr) * (p - wp);
    return {d.x * SafeInv(s.x), d.y * SafeInv(s.y), d.z * SafeInv(s.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    const Quaternion r = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        SetLocalRotation(m_localRotation * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    const Quaternion r = Quaternion::AngleAxis(angleDeg, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 dir = worldPoint - position();
    // The limit is on the squared length, so a target within about 1e-6 units leaves the rotation
    // alone, there being no usable direction.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return true;
    if (parent) {
        if (parent->IsChildOf(*this)) return false;
        if (parent->gameObject()->isTemplate() != gameObject()->isTemplate()) return false;
    }
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    m_parent = parent;
    Touch();
    if (m_parent) m_parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetRotation(wr);
        SetPosition(wp);
        const Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::one();
        SetLocalScale({ps.x == 0 ? ws.x : ws.x / ps.x, ps.y == 0 ? ws.y : ws.y / ps.y,
                       ps.z == 0 ? ws.z : ws.z / ps.z});
    }
    World::Get().OnParentChanged(*gameObject());
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& sib = m_parent->m_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : cur->m_children) {
            if (c->gameObject()->name() == step) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    while (!m_children.empty()) m_children.back()->SetParent(nullptr, true);
}

}  // namespace engine
