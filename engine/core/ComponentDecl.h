#pragma once
// (Included through Component.h.) A piece of an object (transform, behaviour, collider, renderer...).
// Components are owned by their GameObject, created only through GameObject::AddComponent<T>() and destroyed
// with it or through Destroy(component).
#include <string>
#include <string_view>
#include <vector>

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

    GameObject* gameObject() const { return gameObject_; }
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
    const char* typeName() const { return typeName_; }

  protected:
    Component() = default;
    // Clones copy the derived fields; the owner is set by the clone.
    Component(const Component& other) : Object(other), typeName_(other.typeName_) {}

  private:
    friend class GameObject;
    friend class World;
    friend struct TemplateCloner;
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;
    detail::ComponentCloner cloner_ = nullptr;
    const char* typeName_ = "";
};

}  // namespace engine
