#pragma once
// Small models made of primitives, written as data:
//
//   { "name": "car",
//     "parts": [
//       { "name": "body", "primitive": "roundedbox", "position": [0, 0.4, 0], "rotation": [0, 0, 0],
//         "scale": [1, 0.5, 2], "color": "#d02020", "radius": 0.15 },
//       { "name": "glow", "primitive": "quad", "color": [1, 0.8, 0.2, 0.5], "mode": "additive",
//         "lit": false } ] }
//
// rotation is Euler degrees, colour "#RRGGBB[AA]" or 0..1 components; position, rotation and
// scale default to 0, 0 and 1. "mode": opaque | transparent | additive; "lit" (true), "fog" (true).
// Rounded boxes may give "radius" and "segments" (of the unit box before scaling).
// Parts with the same look share one material.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

struct ModelPart {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

struct ModelData {
    std::string name;
    std::vector<ModelPart> parts;

    // Resources::Load<ModelData>("Models/car") reads assets/Models/car.json; a malformed file
    // gives nothing and a message on stderr naming the file, part and field.
    static std::shared_ptr<ModelData> LoadResource(const std::string& path);
};

// Makes Resources::LoadTemplate(path) build the model at `path` as a template, so scenes can
// Instantiate models like any other template. False when the path is not a readable model.
bool RegisterModelTemplate(const std::string& path);

// A material on its own, as data: {"color": ..., "lit": ..., "fog": ..., "mode": ...} with the same
// fields and defaults as a model part's look. Resources::Load<Material>("Materials/glass") uses it.
std::optional<Material> ParseMaterial(std::string_view json, std::string& error);

// Null with a message naming the part and field on malformed data; never throws.
std::optional<ModelData> ParseModel(std::string_view json, std::string& error);

// A root object named after the model with one child per part, each with a MeshRenderer.
// Under a template parent (or as a template when `asTemplate`) it is a template for Instantiate.
GameObject* BuildModel(const ModelData& model, Transform* parent = nullptr, bool asTemplate = false);

}  // namespace engine
