#pragma once
// (Included through Component.h.) A piece of an object (transform, behaviour, collider, renderer...).
// Components are owned by their GameObject, created only through GameObject::AddComponent<T>() and destroyed
// with it or through Destroy(component).
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;

namespace detail {
using ComponentCloner = Component* (*)(const Component& source);
}

class Component : public Object {
  public:
    ~Component() override;
    bool hearsWake() const { return m_hearsWake; }
    // The behaviour hooks its class fills in (detail::FrameHook); all for a class not known.
    std::uint8_t filledHooks() const { return m_type ? m_type->frameHooks() : std::uint8_t{detail::kAllFrameHooks}; }
    // Of the very same class as `other` (not merely a shared base).
    bool SameClassAs(const Component& other) const {
        return m_type && other.m_type ? m_type == other.m_type : typeid(*this) == typeid(other);
    }

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Registered type name when the type was registered for data (see ComponentRegistry),
    // otherwise empty.
    const char* typeName() const { return m_typeName; }

  protected:
    Component() { m_kind = Kind::Component; }
    // Clones copy the derived fields; the owner is set by the clone.
    Component(const Component& other) : Object(other), m_hearsWake(other.m_hearsWake), m_typeName(other.m_typeName) {
        m_kind = Kind::Component;
    }
    // For a component whose layer keeps lists of what is in play (see SetWakeListener): it
    // is told when its object wakes. Objects with no such component, and no behaviour, are
    // switched on and off without a look at their components.
    void HearWake() { m_hearsWake = true; }

  private:
    friend class GameObject;
    friend class World;
    friend struct TemplateCloner;
    friend class ComponentRegistry;
    template <class T>
    friend T* ComponentCast(Component* c);
    GameObject* m_gameObject = nullptr;
    detail::ComponentCloner m_cloner = nullptr;
    detail::ComponentType* m_type = nullptr;  // the concrete class, set where it is made
    bool m_hearsWake = false;
    const char* m_typeName = "";
};

namespace detail {
// The one slow type test, run once per (concrete class, type asked for).
template <class T>
void* ProbeComponent(Component& c) {
    return dynamic_cast<T*>(&c);
}
}  // namespace detail

inline Component* AsComponent(Object* obj) {
    return obj && obj->kind() == Object::Kind::Component ? static_cast<Component*>(obj) : nullptr;
}

// `c` as a T (its class or any base, interfaces mixed in included), or nullptr: what
// dynamic_cast<T*> gives, at the price of an array read once the class has been asked.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if (!c->m_type) return dynamic_cast<T*>(c);  // not made through AddComponent
    return static_cast<T*>(c->m_type->Cast(*c, detail::ComponentQueryId<T>(), &detail::ProbeComponent<T>));
}

}  // namespace engine
