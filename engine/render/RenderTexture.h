#pragma once
// A texture that a camera draws into instead of the screen, shown by the UI through a RawImage
// (a 3D model inside a dialog, which the UI would otherwise cover). Like a sprite's texture it
// lives on whichever device is current and is re-made after a device change.

#include <memory>

#include "engine/render/RenderDevice.h"

namespace engine {

class RenderTexture {
public:
    // Pixels of the picture; at least 1 x 1.
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    int width() const { return m_width; }
    int height() const { return m_height; }
    float aspect() const { return float(m_width) / float(m_height); }

    // The handle on the current device, made on first use.
    TextureHandle texture();
    // The part of the texture to draw so the picture stands upright (devices differ in which row
    // a drawn picture starts at).
    Rect2D uvRect() const;

    static std::shared_ptr<RenderTexture> Make(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

private:
    int m_width, m_height;
    RenderDevice* m_device = nullptr;
    TextureHandle m_handle;
};

}  // namespace engine
