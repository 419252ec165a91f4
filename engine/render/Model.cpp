#include "engine/render/Model.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

using nlohmann::json;

// The size is tested before the elements because indexing a const json array past its end is
// undefined. `out` is written only once all three elements pass.
bool readVector(const json& j, const char* key, Vector3& out, std::string& why) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        why = std::string("\"") + key + "\" must be three numbers";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Gives 0 to 15, or -1 for any other character. The cast matters because std::tolower is undefined
// for negative values, which a plain char can hold.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool readColor(const json& j, Color& out, std::string& why) {
    if (!j.contains("color")) return true;
    const json& c = j["color"];
    if (c.is_string()) {
        const std::string s = c.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255, so the six-digit form is opaque. For "#d02020", i = 0, 2, 4
            // gives 208, 32, 32. A bad digit only clears `ok`; the loop runs on and the bytes are
            // then discarded.
            int bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                bytes[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
                return true;
            }
        }
    } else if (c.is_array() && (c.size() == 3 || c.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (!c[i].is_number()) ok = false;
            else v[i] = c[i].get<float>();
        }
        if (ok) {
            out = Color(v[0], v[1], v[2], v[3]);
            return true;
        }
    }
    why = "\"color\" must be \"#RRGGBB\", \"#RRGGBBAA\" or 3-4 numbers from 0 to 1";
    return false;
}

bool readBool(const json& j, const char* key, bool& out, std::string& why) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        why = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

// The look fields shared by model parts and material files.
bool readLook(const json& j, Material& m, std::string& why) {
    // The chain stops at the first bad field, so `why` describes that one. Fields read before it
    // are already in `m`, so callers must drop the material on failure.
    if (!readColor(j, m.color, why) || !readBool(j, "lit", m.lit, why) || !readBool(j, "fog", m.fog, why)) return false;
    if (j.contains("mode")) {
        const auto mode = j["mode"].is_string() ? ParseRenderMode(j["mode"].get<std::string>()) : std::nullopt;
        if (!mode) {
            why = "\"mode\" must be opaque, transparent or additive";
            return false;
        }
        m.renderMode = *mode;
    }
    return true;
}

}  // namespace

// Ignores case and accepts aliases: "Fade" gives Transparent, "ADD" gives Additive.
std::optional<RenderMode> ParseRenderMode(std::string_view name) {
    std::string key;
    for (char ch : name) key += char(std::tolower(static_cast<unsigned char>(ch)));
    if (key == "opaque") return RenderMode::Opaque;
    if (key == "transparent" || key == "fade" || key == "alpha") return RenderMode::Transparent;
    if (key == "additive" || key == "add") return RenderMode::Additive;
    return std::nullopt;
}

std::optional<ModelData> ParseModel(std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off: bad syntax yields a discarded value, caught by
    // the next check. The object check must also precede value(), which throws on other types.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "model: not a JSON object";
        return std::nullopt;
    }
    ModelData model;
    model.name = root.value("name", std::string("Model"));
    if (!root.contains("parts") || !root["parts"].is_array()) {
        error = "model " + model.name + ": \"parts\" must be a list";
        return std::nullopt;
    }
    // Parts that look alike share a material (and so one state change when drawn).
    using Look = std::tuple<float, float, float, float, bool, bool, int>;
    // Keyed on the exact colour components, both flags and the mode. The map lives for one call,
    // so parts share materials only within one model.
    std::map<Look, std::shared_ptr<Material>> looks;
    int index = 0;
    for (const json& p : root["parts"]) {
        // Captures `index` by reference, so the message carries the zero-based number of the part
        // being read.
        auto fail = [&](const std::string& why) {
            error = "model " + model.name + ", part " + std::to_string(index) + ": " + why;
            return std::nullopt;
        };
        if (!p.is_object()) return fail("not an object");
        ModelPart part;
        part.name = p.contains("name") && p["name"].is_string() ? p["name"].get<std::string>()
                                                                 : "part" + std::to_string(index);
        if (!p.contains("primitive") || !p["primitive"].is_string()) return fail("\"primitive\" is missing");
        const auto type = ParsePrimitiveType(p["primitive"].get<std::string>());
        if (!type) return fail("unknown primitive \"" + p["primitive"].get<std::string>() + "\"");
        std::string why;
        Vector3 euler;
        Material look;
        if (!readVector(p, "position", part.position, why) || !readVector(p, "rotation", euler, why) ||
            !readVector(p, "scale", part.scale, why) || !readLook(p, look, why))
            return fail(why);
        part.rotation = Quaternion::Euler(euler);
        // Only a rounded box with its own radius or segments gets a mesh made for it; other parts
        // take the shared primitive. The radius has no upper check here because RoundedBox clamps
        // it to half the smallest side, 0.5 for this unit box.
        if (*type == PrimitiveType::RoundedBox && (p.contains("radius") || p.contains("segments"))) {
            const float radius = p.value("radius", 0.1f);
            const int segments = p.value("segments", 4);
            if (radius < 0.0f || segments < 1 || segments > 32) return fail("\"radius\"/\"segments\" out of range");
            part.mesh = Mesh::RoundedBox(Vector3::one(), radius, segments);
        } else {
            part.mesh = Mesh::Primitive(*type);
        }
        const Color& c = look.color;
        // operator[] inserts an empty pointer for a look not seen before, and the reference lets
        // the lines below fill that slot. The material is named after the first part with the
        // look, even when later parts use it.
        auto& material = looks[{c.r, c.g, c.b, c.a, look.lit, look.fog, int(look.renderMode)}];
        if (!material) {
            material = std::make_shared<Material>(look);
            material->name = model.name + "/" + part.name;
        }
        part.material = material;
        model.parts.push_back(std::move(part));
        ++index;
    }
    return model;
}

std::optional<Material> ParseMaterial(std::string_view text, std::string& error) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "material: not a JSON object";
        return std::nullopt;
    }
    Material m;
    m.name = root.value("name", std::string());
    std::string why;
    if (!readLook(root, m, why)) {
        error = "material " + m.name + ": " + why;
        return std::nullopt;
    }
    return m;
}

std::shared_ptr<Material> Material::LoadResource(const std::string& path) {
    const auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    std::string error;
    auto m = ParseMaterial(*text, error);
    if (!m) {
        log::Warning("%s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    if (m->name.empty()) m->name = path;
    return std::make_shared<Material>(std::move(*m));
}

std::shared_ptr<ModelData> ModelData::LoadResource(const std::string& path) {
    const auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    std::string error;
    auto model = ParseModel(*text, error);
    if (!model) {
        log::Warning("%s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return std::make_shared<ModelData>(std::move(*model));
}

bool RegisterModelTemplate(const std::string& path) {
    // Loading up front refuses a bad path now, not on first use. The builder keeps its own copy of
    // the path and loads again when called, so it handles null as well.
    if (!Resources::Load<ModelData>(path)) return false;
    return Resources::RegisterTemplate(path, [path]() -> GameObject* {
        const auto model = Resources::Load<ModelData>(path);
        return model ? BuildModel(*model, nullptr, true) : nullptr;
    });
}

// With a parent, `asTemplate` has no effect here and the root is created like any child. Part
// poses are local to the root.
GameObject* BuildModel(const ModelData& model, Transform* parent, bool asTemplate) {
    GameObject* root = asTemplate && !parent ? GameObject::CreateTemplate(model.name)
                                             : GameObject::Create(model.name, parent);
    for (const ModelPart& part : model.parts) {
        GameObject* child = GameObject::Create(part.name, root->transform());
        child->transform()->SetLocalPosition(part.position);
        child->transform()->SetLocalRotation(part.rotation);
        child->transform()->SetLocalScale(part.scale);
        // Parts may share a material pointer, so recolouring one alone must go through
        // MeshRenderer::material(), which makes a private copy first.
        child->AddComponent<MeshRenderer>(part.mesh, part.material);
    }
    return root;
}

}  // namespace engine
