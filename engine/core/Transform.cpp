#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::WorldPose(Vector3& pos, Quaternion& rot, Vector3& scale) const {
    // Deep objects (wheels under a car under a tile) are read many times a frame and most
    // of them do not move in it: derive once, reuse until the chain changes. The derivation
    // keeps its order of operations, so the values are the same to the bit.
    if (ChangedSince(poseReading_)) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        for (const Transform* p = parent_; p; p = p->parent_) {
            worldPosition_ = p->localPosition_ + p->localRotation_ * Vector3::Scale(p->localScale_, worldPosition_);
            worldRotation_ = p->localRotation_ * worldRotation_;
            worldScale_ = Vector3::Scale(p->localScale_, worldScale_);
        }
        poseReading_ = ClockNow();
    }
    pos = worldPosition_;
    rot = worldRotation_;
    scale = worldScale_;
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
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 wp, ws;
    Quaternion wr;
    WorldPose(wp, wr, ws);
    return wp + wr * Vector3::Scale(ws, p);
}

namespace {
float SafeInv(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
}  // namespace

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
        SetLocalRotation(localRotation_ * r);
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
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent) {
        if (parent->IsChildOf(*this)) return false;
        if (parent->gameObject()->isTemplate() != gameObject()->isTemplate()) return false;
    }
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    Touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetRotation(wr);
        SetPosition(wp);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        SetLocalScale({ps.x == 0 ? ws.x : ws.x / ps.x, ps.y == 0 ? ws.y : ws.y / ps.y,
                       ps.z == 0 ? ws.z : ws.z / ps.z});
    }
    World::Get().OnParentChanged(*gameObject());
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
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
        for (const Transform* c : cur->children_) {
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
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
