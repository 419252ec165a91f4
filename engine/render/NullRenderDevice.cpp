/*
 * Stands in for a drawing device by keeping books: texture sizes by handle, the current clip, and
 * counts of scene views and draws. While recording is on, 2D draws also become records, each
 * stamped with the clip in force at that moment. beginFrame starts all of this afresh except the
 * textures, so results must be read before the next frame begins.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>

#include "engine/render/SceneView.h"

namespace engine {

NullRenderDevice::NullRenderDevice(int framebufferWidth, int framebufferHeight)
    : m_width(framebufferWidth), m_height(framebufferHeight) {}

void NullRenderDevice::setFramebufferSize(int width, int height) {
    m_width = width;
    m_height = height;
}

TextureHandle NullRenderDevice::createTexture(int width, int height, const std::uint8_t*, TextureFilter) {
    if (width <= 0 || height <= 0) return {};
    // Ids count up from 1 and are not handed out again after a destroy, so a stale handle does not
    // find a newer texture.
    const TextureHandle handle{m_nextId++};
    m_textures.emplace(handle.id, std::make_pair(width, height));
    return handle;
}

bool NullRenderDevice::updateTexture(TextureHandle texture, int x, int y, int width, int height,
                                     const std::uint8_t*) {
    const auto it = m_textures.find(texture.id);
    if (it == m_textures.end()) return false;
    const auto [tw, th] = it->second;
    // The region must lie wholly inside the texture: at width 64, x = 60 takes a width of 4 but
    // not 5. An empty region passes.
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= tw && y + height <= th;
}

void NullRenderDevice::destroyTexture(TextureHandle texture) { m_textures.erase(texture.id); }

std::optional<std::pair<int, int>> NullRenderDevice::textureSize(TextureHandle texture) const {
    const auto it = m_textures.find(texture.id);
    if (it == m_textures.end()) return std::nullopt;
    return it->second;
}

void NullRenderDevice::DrawQuad2D(const Rect2D& rect, const Rect2D& uv, TextureHandle texture,
                                  const Color& color, BlendMode blend) {
    if (!m_recording) return;
    m_records.push_back({DrawRecord2D::Kind::Quad, rect, uv, texture, color, blend, m_clip, 4});
}

void NullRenderDevice::DrawTriangles2D(std::span<const Vertex2D> vertices, TextureHandle texture,
                                       BlendMode blend) {
    // Leftover vertices that make no full triangle are dropped: 8 become 6. The return on zero
    // must come before vertices[0] is read.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (!m_recording || count == 0) return;
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (std::size_t i = 0; i < count; ++i) {
        x0 = std::min(x0, vertices[i].x);
        y0 = std::min(y0, vertices[i].y);
        x1 = std::max(x1, vertices[i].x);
        y1 = std::max(y1, vertices[i].y);
    }
    // The record keeps the bounding box and only the first vertex's colour. Its count tells a
    // reader how many entries of m_vertices belong to it; quads add none there.
    m_records.push_back({DrawRecord2D::Kind::Triangles, {x0, y0, x1 - x0, y1 - y0}, kFullUV, texture,
                         vertices[0].color, blend, m_clip, int(count)});
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.begin() + std::ptrdiff_t(count));
}

void NullRenderDevice::beginFrame() {
    clearRecords();
    m_clip.reset();
    m_sceneViews = m_sceneDraws = 0;
}

void NullRenderDevice::DrawScene(const SceneView& view) {
    ++m_sceneViews;
    m_sceneDraws += int(view.draws.size());
}

void NullRenderDevice::clearRecords() {
    m_records.clear();
    m_vertices.clear();
}

}  // namespace engine
