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

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable on the subtree's behaviours; deactivating
    // runs OnDisable and stops their coroutines.
    void SetActive(bool active);

    bool isTemplate() const { return isTemplate_; }
    // Counts the live objects made since the world was last reset (1 for the first). Runs of
    // the same seed and input number their objects alike, so it names an object across runs.
    std::uint64_t creationNumber() const { return creationNumber_; }
    Transform* transform() const { return transform_; }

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
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // How many of them are behaviours, and how many hear the object wake (Component::HearWake).
    std::uint32_t behaviourCount() const { return behaviourCount_; }
    std::uint32_t wakeHearerCount() const { return wakeHearerCount_; }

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

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t behaviourCount_ = 0;
    std::uint32_t wakeHearerCount_ = 0;
    // The last GetComponent's question and answer (null included): game code asks the same
    // object the same thing every frame. Any change to the component list forgets it.
    static constexpr std::uint32_t kNoLookup = UINT32_MAX;
    mutable std::uint32_t lookupQuery_ = kNoLookup;
    mutable void* lookupAnswer_ = nullptr;
    void ForgetLookup() { lookupQuery_ = kNoLookup; }
    World* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    std::uint64_t creationNumber_ = 0;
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
    static_cast<Component*>(raw)->cloner_ = &detail::CloneComponent<T>;
    static_cast<Component*>(raw)->type_ = &detail::ComponentTypeOf<T>();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        const std::uint32_t query = detail::ComponentQueryId<T>();
        if (lookupQuery_ == query) return static_cast<T*>(lookupAnswer_);
        T* found = nullptr;
        for (const auto& c : components_) {
            if ((found = ComponentCast<T>(c.get()))) break;
        }
        lookupQuery_ = query;
        lookupAnswer_ = found;
        return found;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::FindInChildren(const GameObject& go, bool includeInactive) {
    if (!includeInactive && !go.activeInHierarchy_ && !go.isTemplate_) return nullptr;
    if (auto* t = go.GetComponent<T>()) return t;
    for (Transform* child : go.transform_->children()) {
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
    if (!includeInactive && !go.activeInHierarchy_ && !go.isTemplate_) return;
    go.GetComponents<T>(out);
    for (Transform* child : go.transform_->children())
        CollectInChildren<T>(*child->gameObject(), out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren<T>(*this, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    gameObject_->GetComponents<T>(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}

inline Transform* Component::transform() const {
    return gameObject_->transform();
}
inline const std::string& Component::name() const {
    return gameObject_->name();
}
inline const std::string& Component::tag() const {
    return gameObject_->tag();
}
inline bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

}  // namespace engine
