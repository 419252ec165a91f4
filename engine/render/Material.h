#pragma once
// How a mesh's surface looks: a colour, optionally a texture, lit by the scene's light or flat,
// and how it mixes with what is behind it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/RenderDevice.h"

namespace engine {

enum class RenderMode {
    Opaque,       // writes depth; drawn first
    Transparent,  // alpha-blended by colour alpha, drawn after the opaque ones, farthest first
    Additive,     // adds its colour times alpha (flashes, glows); never darkens, ignores draw order
};

// "opaque", "transparent" (also "fade", "alpha"), "additive" (also "add").
std::optional<RenderMode> ParseRenderMode(std::string_view name);

struct Material {
    std::string name;
    Color color = Color::white();
    TextureHandle texture;  // none: the colour alone
    bool lit = true;        // false: shows its colour as is, whatever the light
    bool fog = true;        // distant things fade into the camera's fog colour
    RenderMode renderMode = RenderMode::Opaque;

    bool isBlended() const { return renderMode != RenderMode::Opaque; }

    // Resources::Load<Material>(path): assets/<path>.json (see ParseMaterial in Model.h).
    static std::shared_ptr<Material> LoadResource(const std::string& path);

    static std::shared_ptr<Material> Make(Color color, bool lit = true, RenderMode mode = RenderMode::Opaque) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->lit = lit;
        m->renderMode = mode;
        return m;
    }
};

}  // namespace engine
