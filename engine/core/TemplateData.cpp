#include "engine/core/TemplateData.h"

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/TemplateLoader.h"

namespace engine {

namespace {
struct RegistryState {
    // The transparent comparator lets a string_view be looked up without first building a
    // std::string.
    std::map<std::string, std::function<Component*(GameObject&, const nlohmann::json&)>, std::less<>>
        factories;
    std::set<std::string, std::less<>> names;  // node-based: the c_str() of each stays put
};
// Built on first use, so a registration made from another file's static initialiser finds the maps
// ready whatever the initialisation order.
RegistryState& State() {
    static RegistryState s;
    return s;
}

[[noreturn]] void Bad(const char* key, const char* what) {
    throw std::runtime_error(std::string("field \"") + key + "\": " + what);
}
}  // namespace

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return State().factories.count(typeName) > 0;
}

// If the factory's reader throws, the component is already attached to `go`; the catch in
// BuildNode removes it along with the object.
Component* ComponentRegistry::Add(GameObject& go, std::string_view typeName, const nlohmann::json& fields) {
    auto& f = State().factories;
    auto it = f.find(typeName);
    if (it == f.end()) return nullptr;
    return it->second(go, fields);
}

void ComponentRegistry::Store(std::string typeName, AnyFactory factory) {
    State().factories[std::move(typeName)] = std::move(factory);
}

void ComponentRegistry::SetTypeName(Component& c, const char* name) {
    c.m_typeName = name;
}

// A repeated name yields the stored copy, so registering a type again leaves earlier pointers
// valid.
const char* ComponentRegistry::InternName(const std::string& name) {
    return State().names.insert(name).first->c_str();
}

namespace json_fields {
void Read(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) Bad(key, "expected a number");
    out = it->get<float>();
}
void Read(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The parser keeps 8 and 8.0 apart: 8 passes here, 8.0 is refused.
    if (!it->is_number_integer()) Bad(key, "expected an integer");
    out = it->get<int>();
}
void Read(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) Bad(key, "expected true or false");
    out = it->get<bool>();
}
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) Bad(key, "expected a string");
    out = it->get<std::string>();
}
void Read(const nlohmann::json& j, const char* key, Vector3& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The size test must come before the indexing, which is only valid on elements that exist.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        Bad(key, "expected [x, y, z]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
}  // namespace json_fields

namespace detail {

namespace {

void ApplyPose(GameObject& go, const nlohmann::json& j) {
    Transform& t = *go.transform();
    json_fields::ReadProperty(j, "position", t, &Transform::localPosition, &Transform::SetLocalPosition);
    // Set only when the key is present: ReadProperty would write back even without it, sending a
    // cloned rotation through Euler angles and back.
    if (j.contains("rotation")) {
        Vector3 e{};
        json_fields::Read(j, "rotation", e);
        t.SetLocalEulerAngles(e);
    }
    json_fields::ReadProperty(j, "scale", t, &Transform::localScale, &Transform::SetLocalScale);
}

GameObject* BuildNode(const nlohmann::json& j, Transform* parent, int depth);

// On a clone, absent keys keep the values copied from the template, while listed components and
// children are added to those already there.
void FillNode(GameObject& go, const nlohmann::json& j, int depth) {
    json_fields::ReadProperty(j, "name", go, &GameObject::name, &GameObject::SetName);
    json_fields::ReadProperty(j, "tag", go, &GameObject::tag, &GameObject::SetTag);
    json_fields::ReadProperty(j, "layer", go, &GameObject::layer, &GameObject::SetLayer);
    json_fields::ReadProperty(j, "active", go, &GameObject::activeSelf, &GameObject::SetActive);
    ApplyPose(go, j);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) Bad("components", "expected a list");
        for (const auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw std::runtime_error("a component needs a \"type\"");
            const std::string type = c["type"].get<std::string>();
            if (!ComponentRegistry::Add(go, type, c))
                throw std::runtime_error("unknown component type \"" + type + "\"");
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) Bad("children", "expected a list");
        for (const auto& c : *it) BuildNode(c, go.transform(), depth + 1);
    }
}

GameObject* BuildNode(const nlohmann::json& j, Transform* parent, int depth) {
    // The root is depth 0, so 65 levels pass and the next one throws.
    if (depth > 64) throw std::runtime_error("objects nested too deep");
    if (!j.is_object()) throw std::runtime_error("an object must be a JSON object");
    GameObject* go = nullptr;
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string()) Bad("template", "expected a path");
        const std::string base = it->get<std::string>();
        const GameObject* tmpl = Resources::LoadTemplate(base);
        if (!tmpl) throw std::runtime_error("no template \"" + base + "\"");
        if (parent) {
            go = Instantiate(tmpl, parent);
        } else {
            // A root copy must be a template too: clone under a scratch template root, lift it out.
            GameObject* holder = GameObject::CreateTemplate("holder");
            go = Instantiate(tmpl, holder->transform());
            // The clone keeps its local values and its template flag. It must be out before the
            // holder is destroyed, since destruction takes the whole subtree.
            go->transform()->SetParent(nullptr, false);
            World::Get().DestroyImmediate(holder);
        }
    } else {
        go = parent ? GameObject::Create("GameObject", parent) : GameObject::CreateTemplate("GameObject");
    }
    try {
        FillNode(*go, j, depth);
    } catch (...) {
        // Also unlinks the node from its parent, so an outer level that fails in turn no longer
        // finds it among its children.
        World::Get().DestroyImmediate(go);  // no half-built template stays behind
        throw;
    }
    return go;
}

}  // namespace

GameObject* BuildTemplateFromJson(const std::string& text, const std::string& path) {
    try {
        return BuildNode(nlohmann::json::parse(text), nullptr, 0);
    } catch (const std::exception& e) {
        log::Warning("template \"%s\": %s", path.c_str(), e.what());
    }
    return nullptr;
}

}  // namespace detail

}  // namespace engine
