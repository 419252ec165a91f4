#pragma once
// The drawing backend the engine talks to: textures, the 2D quad batch the UI draws with, and
// (see SceneRenderer.h) the 3D scene. One device is current at a time; until a window backend
// installs its GL device the null device is current, so everything also runs headless.
//
// 2D coordinates are framebuffer pixels, origin top-left, y down. 2D draws are queued in call
// order and drawn over the 3D scene when the frame ends; consecutive draws that share a texture,
// blend mode and clip end up in one draw call, so callers need not batch themselves.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/math/Color.h"

namespace engine {
struct SceneView;
}

namespace engine {

// Refers to a texture owned by the current device. Zero is "no texture" (draw the colour only).
struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TextureHandle, TextureHandle) = default;
};

struct Rect2D {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect2D&) const = default;
};

// Whole image: u, v from 0 to 1; v = 0 is the first row of the bytes given to createTexture.
inline constexpr Rect2D kFullUV{0, 0, 1, 1};

struct Vertex2D {
    float x = 0, y = 0;  // framebuffer pixels
    float u = 0, v = 0;
    Color color;
};

enum class TextureFilter { Linear, Nearest };
enum class BlendMode { Alpha, Additive };

// One queued 2D draw, as the null device records it for tests.
struct DrawRecord2D {
    enum class Kind { Quad, Triangles } kind = Kind::Quad;
    Rect2D rect;  // quads: the rect; triangles: their bounding box
    Rect2D uv;
    TextureHandle texture;
    Color color;  // quads: the colour; triangles: the first vertex's colour
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect2D> clip;
    int vertexCount = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Human-readable name ("null", "OpenGL ES 3.2 Mesa ...") for logs and the run summary.
    virtual std::string name() const = 0;

    // Size in pixels of the picture everything draws into: the drawable, or the part of it that a
    // letterbox leaves (HiDPI: larger than the window's size in points).
    virtual int framebufferWidth() const = 0;
    virtual int framebufferHeight() const = 0;

    // Textures from tightly packed RGBA8 rows, top row first. `rgba` may be null for a
    // transparent texture to be filled with updateTexture (glyph atlases). Sizes <= 0 give none.
    virtual TextureHandle createTexture(int width, int height, const std::uint8_t* rgba,
                                        TextureFilter filter = TextureFilter::Linear) = 0;
    // Replaces a sub-rectangle; false when the handle is unknown or the rectangle leaves the texture.
    virtual bool updateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    // Unknown or zero handles are ignored. Queued draws of this frame keep working.
    virtual void destroyTexture(TextureHandle texture) = 0;
    // Width and height of a live texture, or nothing.
    virtual std::optional<std::pair<int, int>> textureSize(TextureHandle texture) const = 0;

    // A rectangle with a texture region (or a plain colour when the texture is none), tinted.
    virtual void DrawQuad2D(const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                            BlendMode blend = BlendMode::Alpha) = 0;
    // A list of triangles (3 vertices each; a trailing partial triangle is dropped).
    virtual void DrawTriangles2D(std::span<const Vertex2D> vertices, TextureHandle texture,
                                 BlendMode blend = BlendMode::Alpha) = 0;
    // Later 2D draws are clipped to this rectangle (framebuffer pixels); nothing = no clip.
    virtual void SetClip2D(std::optional<Rect2D> clip) = 0;

    // Radial fill: the part of `rect` swept from `startDegrees` through `fillAmount` × `rangeDegrees`
    // around `pivot` (0..1 inside the rect; (0.5, 0.5) is the centre, (0, 1) the bottom-left corner).
    // Angles: 0 = pointing right, 90 = pointing up on screen; `clockwise` sweeps the other way.
    // Radial 360 from the top, clockwise: pivot (0.5, 0.5), start 90, range 360, clockwise.
    void DrawRadial2D(const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                      float fillAmount, float pivotX, float pivotY, float startDegrees, float rangeDegrees,
                      bool clockwise, BlendMode blend = BlendMode::Alpha);

    // Draws one camera's view of the 3D scene now, below every 2D draw of the frame. Several views
    // in a frame stack in call order (a view without a clear colour draws over the last).
    // Blended draws are sorted farthest first here, so callers may list them in any order.
    // A view with a target texture (any live texture of this device) draws into it instead, at
    // the texture's size, and leaves the screen alone; 2D draws of the frame may then show it.
    virtual void DrawScene(const SceneView& view) = 0;
    // Whether a picture drawn into a texture starts at its bottom row (then show it with v flipped).
    virtual bool sceneTargetsBottomUp() const { return false; }

    // Frame protocol, called by the platform's frame driver, not by game code.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

// The device everything draws to now: the GL device while a window is open, else the null device.
RenderDevice& renderDevice();
// Installs a device (the window backend does this); nullptr goes back to the null device.
void setRenderDevice(RenderDevice* device);

}  // namespace engine
