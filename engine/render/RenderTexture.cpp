#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}

RenderTexture::~RenderTexture() {
    if (m_handle && m_device == &renderDevice()) m_device->destroyTexture(m_handle);
}

TextureHandle RenderTexture::texture() {
    RenderDevice& d = renderDevice();
    // A device at the same address may be a new one whose table never held our handle.
    const bool valid = m_device == &d && m_handle && d.textureSize(m_handle).has_value();
    if (!valid) {
        m_device = &d;
        m_handle = d.createTexture(m_width, m_height, nullptr);
    }
    return m_handle;
}

Rect2D RenderTexture::uvRect() const {
    return renderDevice().sceneTargetsBottomUp() ? Rect2D{0, 1, 1, -1} : kFullUV;
}

}  // namespace engine
