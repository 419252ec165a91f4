/*
 * Mirrors CPU pixels in a texture on the current render device. Each get() first checks that the
 * stored handle still fits the device and size, then either creates the texture anew or uploads
 * the changed rows if the version differs.
 */
#include "engine/ui/DeviceTexture.h"

#include <algorithm>

namespace engine {

bool DeviceTexture::validOnCurrentDevice(int width, int height) const {
    RenderDevice& d = renderDevice();
    if (m_device != &d || !m_handle) return false;
    // A device at the same address may be a new one; its handle table would not know ours.
    const auto size = d.textureSize(m_handle);
    return size && size->first == width && size->second == height;
}

TextureHandle DeviceTexture::get(int width, int height, const std::uint8_t* rgba, std::uint32_t version,
                                 int dirtyY0, int dirtyY1, TextureFilter filter) {
    if (width <= 0 || height <= 0) return {};
    RenderDevice& d = renderDevice();
    if (!validOnCurrentDevice(width, height)) {
        // Reached with the same device when the size changed; a handle from another device is just
        // dropped.
        if (m_device == &d && m_handle) d.destroyTexture(m_handle);
        m_device = &d;
        m_handle = d.createTexture(width, height, rgba, filter);
        m_version = version;
        return m_handle;
    }
    if (version != m_version) {
        const int y0 = std::clamp(dirtyY0, 0, height), y1 = std::clamp(dirtyY1, 0, height);
        // rgba points at the whole image, four bytes per pixel. For width 64 and y0 = 2 the upload
        // starts 512 bytes in.
        if (y1 > y0) d.updateTexture(m_handle, 0, y0, width, y1 - y0, rgba + static_cast<std::size_t>(y0) * width * 4);
        // Recorded even when the dirty range is empty, so the same version is not looked at again.
        m_version = version;
    }
    return m_handle;
}

void DeviceTexture::release() {
    if (m_handle && m_device == &renderDevice()) m_device->destroyTexture(m_handle);
    m_handle = {};
    m_device = nullptr;
}

}  // namespace engine
