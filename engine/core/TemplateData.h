#pragma once
// Templates authored as data: assets/<path>.json, read when Resources::LoadTemplate(path)
// finds no template registered in code. The file holds one object:
//
//   { "name": "Coin", "tag": "Gold", "layer": 8, "active": true,
//     "position": [0, 0.5, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   // local; Euler degrees
//     "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.4 } ],
//     "children": [ { "name": "Mesh", ... }, { "template": "Model/CoinMesh", "position": [0, 1, 0] } ] }
//
// Every key is optional. A child with "template" is a copy of that template (its own name,
// pose and active flag may be overridden). Each component's "type" must be registered here by
// the component's owner (the engine's own types by RegisterEngineComponents() at start-up); the
// remaining keys are handed to its reader. An unknown type or a
// malformed file fails the whole template (message on stderr), so a half-built object never
// reaches the game.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace engine {

class ComponentRegistry {
  public:
    template <class T>
    using Reader = std::function<void(T& component, const nlohmann::json& fields)>;

    // Registers T under `typeName` (usually the class name). Registering again replaces.
    template <class T>
    static bool Register(std::string typeName, Reader<T> reader = {});

    static bool IsRegistered(std::string_view typeName);
    // Adds a component of a registered type to `go` and fills it from `fields`; nullptr (and
    // nothing added) for an unknown type. Throws what the reader throws on bad fields.
    static Component* Add(GameObject& go, std::string_view typeName, const nlohmann::json& fields);

  private:
    using AnyFactory = std::function<Component*(GameObject&, const nlohmann::json&)>;
    static void Store(std::string typeName, AnyFactory factory);
    static void SetTypeName(Component& c, const char* name);
    static const char* InternName(const std::string& name);
};

// Field helpers for readers: each leaves `out` alone when the key is absent, and throws a
// message naming the key when it has the wrong shape.
namespace json_fields {
void Read(const nlohmann::json& j, const char* key, float& out);
void Read(const nlohmann::json& j, const char* key, int& out);
void Read(const nlohmann::json& j, const char* key, bool& out);
void Read(const nlohmann::json& j, const char* key, std::string& out);
void Read(const nlohmann::json& j, const char* key, Vector3& out);  // [x, y, z]

// Reads `key` into a property given by its getter and setter; an absent key writes back
// the current value, so the property is left as it was.
template <class Obj, class Get, class Set>
void ReadProperty(const nlohmann::json& j, const char* key, Obj& obj, Get get, Set set) {
    auto value = std::invoke(get, obj);
    Read(j, key, value);
    std::invoke(set, obj, value);
}
}  // namespace json_fields

template <class T>
bool ComponentRegistry::Register(std::string typeName, Reader<T> reader) {
    const char* interned = InternName(typeName);
    Store(std::move(typeName),
          [reader = std::move(reader), interned](GameObject& go, const nlohmann::json& j) {
              T* c = go.AddComponent<T>();
              SetTypeName(*c, interned);
              if (reader) reader(*c, j);
              return static_cast<Component*>(c);
          });
    return true;
}

}  // namespace engine
