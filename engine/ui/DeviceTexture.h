#pragma once
// A texture made from CPU pixels on whichever render device is current. The window backend may
// replace the device (null before the window opens, GL after), and handles of one device mean
// nothing to another, so the mirror re-creates itself when the device it was made on is gone.

#include <cstdint>

#include "engine/render/RenderDevice.h"

namespace engine {

class DeviceTexture {
public:
    DeviceTexture() = default;
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;
    ~DeviceTexture() { release(); }

    // The handle on the current device, created from `rgba` when missing. `version` lets the
    // owner say its pixels changed: rows y0..y1 (exclusive) are then uploaded again.
    TextureHandle get(int width, int height, const std::uint8_t* rgba, std::uint32_t version, int dirtyY0,
                      int dirtyY1, TextureFilter filter = TextureFilter::Linear);
    TextureHandle get(int width, int height, const std::uint8_t* rgba, TextureFilter filter = TextureFilter::Linear) {
        return get(width, height, rgba, 0, 0, 0, filter);
    }
    // Drops the handle (on its device, if that is still the current one).
    void release();

private:
    bool validOnCurrentDevice(int width, int height) const;
    RenderDevice* m_device = nullptr;
    TextureHandle m_handle;
    std::uint32_t m_version = 0;
};

}  // namespace engine
