/*
 * Draws a render texture over the element's screen rect, with the uv rect the texture itself
 * supplies.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(const UIDrawContext& ctx) {
    if (!m_texture) return;
    const TextureHandle handle = m_texture->texture();
    if (!handle) return;
    ctx.device.DrawQuad2D(ctx.screenRect(), m_texture->uvRect(), handle, drawColor());
}

}  // namespace engine
