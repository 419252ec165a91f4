#pragma once
// Position, rotation and scale of an object, relative to its parent, and the ordered list of
// its children. World values are derived from the parent chain and kept until something in
// that chain changes, so they are never stale.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ComponentDecl.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
// Ticks at every change of any transform's local values or parent.
inline std::uint64_t g_transformClock = 0;
}  // namespace detail

class Transform final : public Component {
  public:
    // Local values (relative to the parent).
    Vector3 localPosition() const { return m_localPosition; }
    Quaternion localRotation() const { return m_localRotation; }
    Vector3 localScale() const { return m_localScale; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        m_localPosition = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        m_localRotation = q;
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        m_localScale = s;
        Touch();
    }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    // For caches of what derives from the parent chain (world pose, collider shapes): take
    // a reading of the clock when filling one, and it is still good while nothing from this
    // transform up to the root changed since that reading.
    static std::uint64_t ClockNow() { return detail::g_transformClock; }
    bool ChangedSince(std::uint64_t reading) const {
        for (const Transform* t = this; t; t = t->m_parent) {
            if (t->m_changed > reading) return true;
        }
        return false;
    }

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetRotation(q);
        SetPosition(p);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    enum class Space { Self, World };
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    // Refuses (returns false) to make a cycle or to cross between template and live objects.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    // Room for `count` children, so attaching that many later allocates nothing (pools).
    void ReserveChildren(std::size_t count) { m_children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Descendant by "child/grandchild" name path; nullptr when any step is missing.
    // Inactive children are found too.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

  private:
    friend class GameObject;
    friend class World;
    friend struct TemplateCloner;
    Transform() { Touch(); }
    Transform(const Transform&) = delete;
    void Touch() { m_changed = ++detail::g_transformClock; }
    void WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_changed = 0;  // the clock's reading at the last change of the above
    // The world pose as last derived, and the clock's reading then.
    mutable std::uint64_t m_poseReading = 0;
    mutable Vector3 m_worldPosition{};
    mutable Quaternion m_worldRotation{};
    mutable Vector3 m_worldScale = Vector3::one();
};

}  // namespace engine
