#pragma once
// Shows a render texture over its rect, tinted: what a camera with a target texture sees,
// placed, scaled and layered like any other UI element.
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<RenderTexture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<RenderTexture> t) { m_texture = std::move(t); }

    // Nothing is drawn without a texture, so an unassigned picture never shows as a white box.
    void Draw(const UIDrawContext& ctx) override;

private:
    std::shared_ptr<RenderTexture> m_texture;
};

}  // namespace engine
