#pragma once
// The OpenGL ES 3 / GL 3.3 device. Made by the window backend once its context is current; all
// calls must come from the thread that owns that context (the main thread).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gl/GlScene.h"

namespace engine::gl {

class GlRenderDevice final : public RenderDevice {
public:
    // Compiles the shaders; null with the driver's message in `error` when they do not build.
    static std::unique_ptr<GlRenderDevice> create(bool contextIsEs, std::string description, std::string& error);
    ~GlRenderDevice() override;

    std::string name() const override { return m_description; }
    // The picture everything draws into: the whole surface, or the part `setSurface` gave it.
    int framebufferWidth() const override { return m_picture.w; }
    int framebufferHeight() const override { return m_picture.h; }
    // The window backend tells the device the drawable's size before each frame: all of it is
    // the picture ...
    void setFramebufferSize(int width, int height);
    // ... or only `picture` (clamped into the surface) is, and the rest is cleared black. Every
    // 2D coordinate and the 3D viewport are then the picture's.
    void setSurface(int surfaceWidth, int surfaceHeight, PixelRect picture);
    int surfaceWidth() const { return m_width; }
    int surfaceHeight() const { return m_height; }
    PixelRect picture() const { return m_picture; }

    TextureHandle createTexture(int width, int height, const std::uint8_t* rgba,
                                TextureFilter filter = TextureFilter::Linear) override;
    bool updateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void destroyTexture(TextureHandle texture) override;
    std::optional<std::pair<int, int>> textureSize(TextureHandle texture) const override;

    void DrawQuad2D(const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                    BlendMode blend = BlendMode::Alpha) override;
    void DrawTriangles2D(std::span<const Vertex2D> vertices, TextureHandle texture,
                         BlendMode blend = BlendMode::Alpha) override;
    void SetClip2D(std::optional<Rect2D> clip) override { m_clip = clip; }
    void DrawScene(const SceneView& view) override;
    bool sceneTargetsBottomUp() const override { return true; }
    // Meshes with a GPU copy now; copies of released meshes go within a few seconds' frames.
    std::size_t uploadedMeshCount() const { return m_scene.uploadedMeshCount(); }
    void collectReleasedMeshes() { m_scene.collectReleased(); }

    void beginFrame() override;
    // Draws the queued scene and 2D batches into the back buffer (the caller swaps).
    void endFrame() override;

    // The back buffer as RGBA8 rows, top row first, the whole surface with any bars (surfaceWidth
    // wide); call after endFrame and before the swap.
    std::vector<std::uint8_t> readPixels() const;

    // Waits until the GPU has carried out everything issued (benchmarks time whole frames with it).
    void finish();

    // Draw calls issued by the last endFrame (benchmarks and tests watch batching with it).
    int lastFrameDrawCalls() const { return m_lastDrawCalls; }
    // What the 3D pass drew since the device was made (or the stats were reset), and in how
    // many frames; the device reports them per frame at debug level when it goes.
    const GlScene::Stats& sceneStats() const { return m_scene.stats(); }
    long long framesDrawn() const { return m_frames; }
    void resetStats() {
        m_scene.resetStats();
        m_frames = 0;
    }

private:
    void clearIfPending();
    // The picture as GL sees it: from the bottom-left of the surface.
    void usePictureViewport() const;
    void clearBars() const;
    struct Texture {
        unsigned name = 0;
        int width = 0, height = 0;
    };
    // What a texture needs to be drawn into: made the first time a view targets it.
    struct SceneTarget {
        unsigned framebuffer = 0, depth = 0;
    };
    struct PackedVertex {
        float x, y, u, v;
        std::uint32_t rgba;
    };
    struct Batch2D {
        unsigned textureName;
        BlendMode blend;
        std::optional<Rect2D> clip;
        int first, count;
    };

    GlRenderDevice(bool es, std::string description);
    bool init(std::string& error);
    void pushVertices(const PackedVertex* vertices, int count, TextureHandle texture, BlendMode blend);
    void flush2D();
    unsigned textureName(TextureHandle handle) const;
    bool uploadFailed();
    // The framebuffer that draws into a texture, or nothing when the texture is unknown or the
    // driver refuses it.
    std::optional<unsigned> sceneTarget(TextureHandle handle);
    void releaseSceneTarget(std::uint32_t textureId);

    bool m_es;
    std::string m_description;
    int m_width = 1, m_height = 1;  // the surface
    PixelRect m_picture{0, 0, 1, 1};

    std::uint32_t m_nextTextureId = 1;
    std::unordered_map<std::uint32_t, Texture> m_textures;
    std::unordered_map<std::uint32_t, SceneTarget> m_sceneTargets;
    std::vector<unsigned> m_doomedTextures;  // destroyed mid-frame; deleted after the frame's draws
    unsigned m_whiteTexture = 0;
    int m_maxTextureSize = 0;  // from the driver at init
    bool m_uploadsToCheck = false;  // a release build's uploads, checked once at the frame's end

    unsigned m_program2D = 0;
    int m_uScale2D = -1;
    unsigned m_vao2D = 0, m_vbo2D = 0;
    std::vector<PackedVertex> m_vertices2D;
    std::vector<PackedVertex> m_packed2D;
    std::vector<Batch2D> m_batches2D;
    std::optional<Rect2D> m_clip;

    GlScene m_scene;

    int m_drawCalls = 0;
    bool m_clearPending = false;
    int m_lastDrawCalls = 0;
    long long m_frames = 0;
};

}  // namespace engine::gl
