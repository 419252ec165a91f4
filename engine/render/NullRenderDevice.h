#pragma once
// The headless device: keeps texture bookkeeping so sizes and handle lifetimes behave as on the GL
// device, draws nothing. Tests can switch on recording to see which 2D draws a frame queued.

#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    explicit NullRenderDevice(int framebufferWidth = 540, int framebufferHeight = 960);

    std::string name() const override { return "null"; }
    int framebufferWidth() const override { return m_width; }
    int framebufferHeight() const override { return m_height; }
    void setFramebufferSize(int width, int height);

    TextureHandle createTexture(int width, int height, const std::uint8_t* rgba,
                                TextureFilter filter = TextureFilter::Linear) override;
    bool updateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void destroyTexture(TextureHandle texture) override;
    std::optional<std::pair<int, int>> textureSize(TextureHandle texture) const override;
    std::size_t liveTextureCount() const { return m_textures.size(); }

    void DrawQuad2D(const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                    BlendMode blend = BlendMode::Alpha) override;
    void DrawTriangles2D(std::span<const Vertex2D> vertices, TextureHandle texture,
                         BlendMode blend = BlendMode::Alpha) override;
    void SetClip2D(std::optional<Rect2D> clip) override { m_clip = clip; }
    // Counts what would have been drawn, so headless tests can see the scene walk's output.
    void DrawScene(const SceneView& view) override;
    int sceneViewsThisFrame() const { return m_sceneViews; }
    int sceneDrawsThisFrame() const { return m_sceneDraws; }

    // beginFrame clears the records of the previous frame.
    void beginFrame() override;
    void endFrame() override {}

    // Off by default so long headless runs keep no per-draw memory.
    void setRecording(bool on) { m_recording = on; }
    const std::vector<DrawRecord2D>& records() const { return m_records; }
    // Vertices of the recorded triangle draws, in order (radial fills land here).
    const std::vector<Vertex2D>& recordedVertices() const { return m_vertices; }
    void clearRecords();

private:
    int m_width, m_height;
    std::uint32_t m_nextId = 1;
    std::unordered_map<std::uint32_t, std::pair<int, int>> m_textures;
    std::optional<Rect2D> m_clip;
    int m_sceneViews = 0, m_sceneDraws = 0;
    bool m_recording = false;
    std::vector<DrawRecord2D> m_records;
    std::vector<Vertex2D> m_vertices;
};

}  // namespace engine
