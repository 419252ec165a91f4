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
    if (query >= offsets_.size()) offsets_.resize(std::max<std::size_t>({query + 1, 2 * offsets_.size(), 64}), kUnknown);
    void* as = probe(c);
    offsets_[query] = as ? reinterpret_cast<char*>(as) - reinterpret_cast<char*>(&c) : kNotOne;
    return as;
}

}  // namespace detail

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    kind_ = Kind::GameObject;
    std::unique_ptr<Component> t(new Transform());
    t->gameObject_ = this;
    t->type_ = &detail::ComponentTypeOf<Transform>();
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Last added first, the Transform last: later components may lean on earlier ones.
    while (!components_.empty()) {
        ForgetLookup();  // a dying component's destructor may still look its siblings up
        components_.pop_back();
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
    if (ComponentCast<Behaviour>(&c)) behaviourCount_ += static_cast<std::uint32_t>(delta);
    if (c.hearsWake_) wakeHearerCount_ += static_cast<std::uint32_t>(delta);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    Count(*c, +1);
    components_.push_back(std::move(component));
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
        if (!Usable(go) || go->name_ != first) continue;
        if (rootOnly && go->transform_->parent()) continue;
        if (rest.empty()) return go;
        if (Transform* t = go->transform_->Find(rest); t && Usable(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& p : World::Get().objects()) {
        if (Usable(p.get()) && p->tag_ == tag) return p.get();
    }
    return nullptr;
}

// ---- cloning --------------------------------------------------------------------------------

struct TemplateCloner {
    World& world;
    detail::CloneMap map;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::vector<std::unique_ptr<GameObject>> owned;

    GameObject* CloneShape(const GameObject& src, GameObject* parent, bool asTemplate) {
        std::unique_ptr<GameObject> go(new GameObject(src.name_));
        go->tag_ = src.tag_;
        go->layer_ = src.layer_;
        go->activeSelf_ = src.activeSelf_;
        go->isTemplate_ = asTemplate;
        Transform& t = *go->transform_;
        const Transform& st = *src.transform_;
        t.localPosition_ = st.localPosition_;
        t.localRotation_ = st.localRotation_;
        t.localScale_ = st.localScale_;
        if (parent) {
            t.parent_ = parent->transform_;
            parent->transform_->children_.push_back(&t);
        }
        t.Touch();
        map.Map(src, *go);
        map.Map(st, t);
        for (const auto& c : src.components_) {
            if (c.get() != src.transform_) map.Reserve(*c);
        }
        GameObject* raw = go.get();
        pairs.emplace_back(&src, raw);
        owned.push_back(std::move(go));
        for (const Transform* child : st.children_) CloneShape(*child->gameObject(), raw, asTemplate);
        return raw;
    }

    void CloneComponents() {
        detail::CloneScope scope(&map);
        for (auto& [src, dst] : pairs) {
            for (const auto& c : src->components_) {
                if (c.get() == src->transform_ || !c->cloner_) continue;
                std::unique_ptr<Component> copy(c->cloner_(*c));
                copy->cloner_ = c->cloner_;
                copy->type_ = c->type_;
                copy->typeName_ = c->typeName_;
                copy->gameObject_ = dst;
                dst->Count(*copy, +1);
                dst->components_.push_back(std::move(copy));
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
        root->transform_->parent_ = parent;
        root->transform_->Touch();
        parent->children_.push_back(root->transform_);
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
        Transform* p = dst->transform_->parent_;
        dst->activeInHierarchy_ = dst->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    if (asTemplate) return root;
    Ref<GameObject> rootRef(root);
    for (auto& [src, dst] : cloner.pairs) {
        for (std::size_t i = 0; i < dst->components_.size(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(dst->components_[i].get());
                b && b->worldSlot_ == static_cast<std::size_t>(-1)) {
                b->worldSlot_ = behaviours_.size();
                behaviours_.push_back(b);
            }
        }
    }
    // Awake and OnEnable in tree order, each object's components in order.
    std::vector<Ref<GameObject>> order;
    order.reserve(cloner.pairs.size());
    for (auto& [src, dst] : cloner.pairs) order.emplace_back(dst);
    for (auto& r : order) {
        GameObject* go = r.get();
        if (!go || !go->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(go->components_[i].get())) Activate(*b);
        }
    }
    return rootRef.get();
}

}  // namespace engine
