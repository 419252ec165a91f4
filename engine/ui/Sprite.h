#pragma once
// An image the UI draws: RGBA pixels kept on the CPU and mirrored into a texture of the current
// render device on first draw. Sprites come from PNG files (Resources::Load<Sprite>("UI/x")
// reads assets/UI/x.png) or are drawn in code: plain shapes and a few icons, so screens look
// right before any artwork exists.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/ui/DeviceTexture.h"

namespace engine {

class Sprite {
public:
    // Tightly packed RGBA8, top row first; nullptr when the size does not match the pixels.
    static std::shared_ptr<Sprite> FromRgba(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                                            TextureFilter filter = TextureFilter::Linear);
    // PNG (or any format stb_image reads); nullptr when missing or undecodable.
    static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<Sprite> LoadFromMemory(std::string name, std::span<const std::uint8_t> encoded);

    // Resources::Load<Sprite>("UI/x"): assets/UI/x.png.
    static std::shared_ptr<Sprite> LoadResource(const std::string& path);

    // Procedural shapes in white, so an Image's colour tints them. Edges are anti-aliased.
    static std::shared_ptr<Sprite> Circle(int diameter);
    static std::shared_ptr<Sprite> Ring(int diameter, int thickness);
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius);
    // The outline of a rounded rectangle, `thickness` pixels wide, sliced like RoundedRect so
    // one small sprite frames a box of any size (a focus highlight).
    static std::shared_ptr<Sprite> RoundedFrame(int width, int height, int radius, int thickness);
    enum class Icon { ArrowLeft, ArrowRight, ArrowUp, Pause, Play, Close, Check, Lock, Star, ArrowDown, Swap, Muted };
    static std::shared_ptr<Sprite> MakeIcon(Icon icon, int size);

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_rgba; }
    // Edges that a sliced image keeps unstretched (pixels: left, bottom, right, top); the
    // rounded rectangle sets its corner radius here.
    struct Border {
        int left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    };
    const Border& border() const { return m_border; }
    void SetBorder(Border b) { m_border = b; }

    // Alpha of the pixel under normalised (u, v), v = 0 the top row; for hit tests that ignore holes.
    float alphaAt(float u, float v) const;

    // The texture on the current render device (made on first use, re-made after a device change).
    TextureHandle texture();

private:
    Sprite() = default;
    std::string m_name;
    int m_width = 0, m_height = 0;
    std::vector<std::uint8_t> m_rgba;
    TextureFilter m_filter = TextureFilter::Linear;
    Border m_border;
    DeviceTexture m_texture;
};

}  // namespace engine
