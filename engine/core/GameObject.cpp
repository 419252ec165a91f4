#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/core/CloneMap.h"

namespace engine {

Component::~Component() = default;

namespace detail {

std::uint32_t NextComponentQueryId() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

void* ComponentType::Learn(Component& c, std::uint32_t query, Probe probe) {
    // Room for many answers at once: a class meets most of the types it is asked about in
    // its first frames, and a later first question should not allocate mid-game.
    if (query >= m_offsets.size()) m_offsets.resize(std::max<std::size_t>({query + 1, 2 * m_offsets.size(), 64}), kUnknown);
    void* as = probe(c);
    m_offsets[query] = as ? reinterpret_cast<char*>(as) - reinterpret_cast<char*>(&c) : kNotOne;
    return as;
}

}  // namespace detail

GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    m_kind = Kind::GameObject;
    std::unique_ptr<Component> t(new Transform());
    t->m_gameObject = this;
    t->m_type = &detail::ComponentTypeOf<Transform>();
    m_transform = static_cast<Transform*>(t.get());
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Last added first, the Transform last: later components may lean on earlier ones.
    while (!m_components.empty()) {
        ForgetLookup();  // a dying component's destructor may still look its siblings up
        m_components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return World::Get().CreateObject(std::move(name), nullptr, true);
}

void GameObject::SetActive(bool active) {
    World::Get().SetActive(*this, active);
}

void GameObject::Count(Component& c, int delta) {
    if (ComponentCast<Behaviour>(&c)) m_behaviourCount += static_cast<std::uint32_t>(delta);
    if (c.m_hearsWake) m_wakeHearerCount += static_cast<std::uint32_t>(delta);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    Count(*c, +1);
    m_components.push_back(std::move(component));
    ForgetLookup();
    World::Get().OnComponentAdded(*c);
}

namespace {
bool Usable(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->isPendingDestroy();
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view first = nameOrPath;
    std::string_view rest;
    bool rootOnly = false;
    if (!first.empty() && first.front() == '/') {
        first.remove_prefix(1);
        rootOnly = true;
    }
    if (const auto slash = first.find('/'); slash != std::string_view::npos) {
        rest = first.substr(slash + 1);
        first = first.substr(0, slash);
        rootOnly = true;
    }
    for (const auto& p : World::Get().objects()) {
        GameObject* go = p.get();
        if (!Usable(go) || go->m_name != first) continue;
        if (rootOnly && go->m_transform->parent()) continue;
        if (rest.empty()) return go;
        if (Transform* t = go->m_transform->Find(rest); t && Usable(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& p : World::Get().objects()) {
        if (Usable(p.get()) && p->m_tag == tag) return p.get();
    }
    return nullptr;
}

// ---- cloning --------------------------------------------------------------------------------

struct TemplateCloner {
    World& world;
    detail::CloneMap map;
    // Source and clone side by side, parents before their children; later passes rely on that
    // order.
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::vector<std::unique_ptr<GameObject>> owned;

    GameObject* CloneShape(const GameObject& src, GameObject* parent, bool asTemplate) {
        std::unique_ptr<GameObject> go(new GameObject(src.m_name));
        go->m_tag = src.m_tag;
        go->m_layer = src.m_layer;
        go->m_activeSelf = src.m_activeSelf;
        go->m_isTemplate = asTemplate;
        Transform& t = *go->m_transform;
        const Transform& st = *src.m_transform;
        t.m_localPosition = st.m_localPosition;
        t.m_localRotation = st.m_localRotation;
        t.m_localScale = st.m_localScale;
        if (parent) {
            t.m_parent = parent->m_transform;
            parent->m_transform->m_children.push_back(&t);
        }
        t.Touch();
        map.Map(src, *go);
        map.Map(st, t);
        for (const auto& c : src.m_components) {
            if (c.get() != src.m_transform) map.Reserve(*c);
        }
        GameObject* raw = go.get();
        pairs.emplace_back(&src, raw);
        owned.push_back(std::move(go));
        for (const Transform* child : st.m_children) CloneShape(*child->gameObject(), raw, asTemplate);
        return raw;
    }

    void CloneComponents() {
        detail::CloneScope scope(&map);
        for (auto& [src, dst] : pairs) {
            for (const auto& c : src->m_components) {
                if (c.get() == src->m_transform || !c->m_cloner) continue;
                std::unique_ptr<Component> copy(c->m_cloner(*c));
                copy->m_cloner = c->m_cloner;
                copy->m_type = c->m_type;
                copy->m_typeName = c->m_typeName;
                copy->m_gameObject = dst;
                dst->Count(*copy, +1);
                dst->m_components.push_back(std::move(copy));
                dst->ForgetLookup();
            }
        }
        map.ReleaseUnbound();
    }
};

GameObject* World::InstantiateTree(const GameObject& original, Transform* parent) {
    const bool asTemplate = parent && parent->gameObject()->isTemplate();
    detail::BumpStructureVersion();
    TemplateCloner cloner{*this, {}, {}, {}};
    GameObject* root = cloner.CloneShape(original, nullptr, asTemplate);
    cloner.CloneComponents();
    if (parent) {
        root->m_transform->m_parent = parent;
        root->m_transform->Touch();
        parent->m_children.push_back(root->m_transform);
    }
    // Hand the tree to the world before any hook runs, so hooks see a complete clone.
    for (auto& go : cloner.owned) {
        if (asTemplate) {
            AdoptTemplate(std::move(go));
        } else {
            Adopt(std::move(go));
        }
    }
    for (auto& [src, dst] : cloner.pairs) {
        Transform* p = dst->m_transform->m_parent;
        dst->m_activeInHierarchy = dst->m_activeSelf && (!p || p->gameObject()->m_activeInHierarchy);
    }
    if (asTemplate) return root;
    Ref<GameObject> rootRef(root);
    for (auto& [src, dst] : cloner.pairs) {
        for (std::size_t i = 0; i < dst->m_components.size(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(dst->m_components[i].get());
                b && b->m_worldSlot == static_cast<std::size_t>(-1)) {
                b->m_worldSlot = m_behaviours.size();
                m_behaviours.push_back(b);
            }
        }
    }
    // Awake and OnEnable in tree order, each object's components in order.
    std::vector<Ref<GameObject>> order;
    order.reserve(cloner.pairs.size());
    for (auto& [src, dst] : cloner.pairs) order.emplace_back(dst);
    for (auto& r : order) {
        GameObject* go = r.get();
        if (!go || !go->m_activeInHierarchy) continue;
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(go->m_components[i].get())) Activate(*b);
        }
    }
    return rootRef.get();
}

}  // namespace engine
