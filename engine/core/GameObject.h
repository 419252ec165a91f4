#pragma once
// An object in the world: a name, tag, layer, an active flag, a Transform and the components
// it owns. Live objects belong to the current World; template objects (see Instantiate.h) are
// kept apart from the game: they never get Awake/Update and survive scene loads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/ComponentDecl.h"

namespace engine {

class World;

class GameObject final : public Object {
  public:
    // A new live object in the current world, active, optionally under `parent`
    // (local pose kept). Under a template parent the new object is part of that template.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new root of a template: never awake, never updated, kept across scene loads.
    static GameObject* CreateTemplate(std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable on the subtree's behaviours; deactivating
    // runs OnDisable and stops their coroutines.
    void SetActive(bool active);

    bool isTemplate() const { return m_isTemplate; }
    // Counts the live objects made since the world was last reset (1 for the first). Runs of
    // the same seed and input number their objects alike, so it names an object across runs.
    std::uint64_t creationNumber() const { return m_creationNumber; }
    Transform* transform() const { return m_transform; }

    // Adds a component; on an active live object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // How many of them are behaviours, and how many hear the object wake (Component::HearWake).
    std::uint32_t behaviourCount() const { return m_behaviourCount; }
    std::uint32_t wakeHearerCount() const { return m_wakeHearerCount; }

    // First active live object with this name (or "a/b" path from a root), or nullptr.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

  private:
    friend class World;
    friend class Transform;
    friend struct TemplateCloner;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    // Keeps the two counts above; +1 as a component joins, -1 as it goes.
    void Count(Component& c, int delta);
    template <class T>
    static T* FindInChildren(const GameObject& go, bool includeInactive);
    template <class T>
    static void CollectInChildren(const GameObject& go, std::vector<T*>& out, bool includeInactive);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_isTemplate = false;
    bool m_dontDestroyOnLoad = false;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint32_t m_behaviourCount = 0;
    std::uint32_t m_wakeHearerCount = 0;
    // The last GetComponent's question and answer (null included): game code asks the same
    // object the same thing every frame. Any change to the component list forgets it.
    static constexpr std::uint32_t kNoLookup = UINT32_MAX;
    mutable std::uint32_t m_lookupQuery = kNoLookup;
    mutable void* m_lookupAnswer = nullptr;
    void ForgetLookup() { m_lookupQuery = kNoLookup; }
    World* m_world = nullptr;
    std::size_t m_worldIndex = 0;
    std::uint64_t m_creationNumber = 0;
};

inline GameObject* AsGameObject(Object* obj) {
    return obj && obj->kind() == Object::Kind::GameObject ? static_cast<GameObject*>(obj) : nullptr;
}

namespace detail {

template <class T>
Component* CloneComponent(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(source));
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "a component must be copy- or default-constructible to be cloned");
        return new T();
    }
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    static_cast<Component*>(raw)->m_cloner = &detail::CloneComponent<T>;
    static_cast<Component*>(raw)->m_type = &detail::ComponentTypeOf<T>();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return m_transform;
    } else {
        const std::uint32_t query = detail::ComponentQueryId<T>();
        if (m_lookupQuery == query) return static_cast<T*>(m_lookupAnswer);
        T* found = nullptr;
        for (const auto& c : m_components) {
            if ((found = ComponentCast<T>(c.get()))) break;
        }
        m_lookupQuery = query;
        m_lookupAnswer = found;
        return found;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components) {
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::FindInChildren(const GameObject& go, bool includeInactive) {
    if (!includeInactive && !go.m_activeInHierarchy && !go.m_isTemplate) return nullptr;
    if (auto* t = go.GetComponent<T>()) return t;
    for (Transform* child : go.m_transform->children()) {
        if (auto* t = FindInChildren<T>(*child->gameObject(), includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive);
}

template <class T>
void GameObject::CollectInChildren(const GameObject& go, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !go.m_activeInHierarchy && !go.m_isTemplate) return;
    go.GetComponents<T>(out);
    for (Transform* child : go.m_transform->children())
        CollectInChildren<T>(*child->gameObject(), out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren<T>(*this, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    m_gameObject->GetComponents<T>(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    m_gameObject->GetComponentsInChildren<T>(out, includeInactive);
}

inline Transform* Component::transform() const {
    return m_gameObject->transform();
}
inline const std::string& Component::name() const {
    return m_gameObject->name();
}
inline const std::string& Component::tag() const {
    return m_gameObject->tag();
}
inline bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

}  // namespace engine
