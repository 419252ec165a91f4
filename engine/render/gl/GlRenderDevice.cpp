#include "engine/render/gl/GlRenderDevice.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/Shaders2D.h"

namespace engine::gl {

namespace {

bool sameClip(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
    // Two missing clips are equal; testing `!a` first avoids dereferencing an empty optional.
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

// The unique_ptr owns the device before init runs, so a failed init destroys it through the
// destructor, and the reason is already in `error`.
std::unique_ptr<GlRenderDevice> GlRenderDevice::create(bool contextIsEs, std::string description,
                                                       std::string& error) {
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(contextIsEs, std::move(description)));
    if (!device->init(error)) return nullptr;
    return device;
}

GlRenderDevice::GlRenderDevice(bool es, std::string description)
    : m_es(es), m_description(std::move(description)) {}

bool GlRenderDevice::init(std::string& error) {
    const auto program = buildProgram(shaders::kVertex2D, shaders::kFragment2D, m_es, error);
    if (!program) return false;
    m_program2D = *program;
    m_uScale2D = glGetUniformLocation(m_program2D, "uScale");
    glUseProgram(m_program2D);
    glUniform1i(glGetUniformLocation(m_program2D, "uTexture"), 0);

    glGenVertexArrays(1, &m_vao2D);
    glGenBuffers(1, &m_vbo2D);
    glBindVertexArray(m_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo2D);
    constexpr GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, rgba)));
    glBindVertexArray(0);

    // Untextured draws sample this, so coloured and textured quads share one batch and one shader.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    if (glGetError() != GL_NO_ERROR) {
        error = "GL error while setting up the 2D batch";
        return false;
    }
    return m_scene.init(m_es, error);
}

// glGetError makes the caller wait for the GPU to catch up; a browser pays a round trip to
// its GPU process each time, and a scene creates dozens of textures. A size the driver takes is
// checked up front, so only debug builds also ask the driver after each upload; a release build
// asks once, at the end of a frame that uploaded, so a failed upload is still told.
bool GlRenderDevice::uploadFailed() {
#ifdef NDEBUG
    m_uploadsToCheck = true;
    return false;
#else
    return glGetError() != GL_NO_ERROR;
#endif
}

unsigned GlRenderDevice::textureName(TextureHandle handle) const {
    if (!handle) return m_whiteTexture;
    const auto it = m_textures.find(handle.id);
    // A texture destroyed before use draws as its tint, not as garbage.
    return it != m_textures.end() ? it->second.name : m_whiteTexture;
}

void GlRenderDevice::DrawScene(const SceneView& view) {
    const auto lookup = [this](TextureHandle h) { return textureName(h); };
    if (!view.target) {
        // A camera with a background clears the whole picture itself: one clear, not two.
        if (view.clearColor && m_clearPending) {
            m_clearPending = false;
            clearBars();
        } else {
            clearIfPending();
        }
        const int glY = m_height - m_picture.y - m_picture.h;
        m_drawCalls += m_scene.draw(view, {m_picture.x, glY, m_picture.w, m_picture.h}, lookup);
        return;
    }
    const auto framebuffer = sceneTarget(view.target);
    if (!framebuffer) return;
    const Texture& texture = m_textures.at(view.target.id);
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    m_drawCalls += m_scene.draw(view, {0, 0, texture.width, texture.height}, lookup);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
    // The 2D pass draws with whatever viewport is left; it is the screen's.
    usePictureViewport();
}

// Returns the framebuffer that renders into a texture, building it on first use and caching it by
// texture id. Colour goes to the texture itself, depth to a renderbuffer of the same size. An
// unknown handle gives nothing.
std::optional<unsigned> GlRenderDevice::sceneTarget(TextureHandle handle) {
    const auto texture = m_textures.find(handle.id);
    if (texture == m_textures.end()) return std::nullopt;
    if (const auto it = m_sceneTargets.find(handle.id); it != m_sceneTargets.end()) return it->second.framebuffer;
    SceneTarget target;
    glGenFramebuffers(1, &target.framebuffer);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture->second.width, texture->second.height);
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->second.name, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // A failure isn't cached, so both objects are freed here and the next call tries again.
    if (!complete) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depth);
        return std::nullopt;
    }
    m_sceneTargets.emplace(handle.id, target);
    return target.framebuffer;
}

// Does nothing for a texture that was never drawn into, so destroyTexture can call it for any live
// texture.
void GlRenderDevice::releaseSceneTarget(std::uint32_t textureId) {
    const auto it = m_sceneTargets.find(textureId);
    if (it == m_sceneTargets.end()) return;
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteRenderbuffers(1, &it->second.depth);
    m_sceneTargets.erase(it);
}

GlRenderDevice::~GlRenderDevice() {
    if (m_frames > 0) {
        const GlScene::Stats& s = m_scene.stats();
        const double n = static_cast<double>(m_frames);
        log::Debug("3D drawn per frame over %lld frames: %.0f triangles, %.1f instances of %.1f submitted",
                   m_frames, static_cast<double>(s.triangles) / n, static_cast<double>(s.instances) / n,
                   static_cast<double>(s.submitted) / n);
    }
    while (!m_sceneTargets.empty()) releaseSceneTarget(m_sceneTargets.begin()->first);
    for (auto& [id, texture] : m_textures) glDeleteTextures(1, &texture.name);
    for (unsigned name : m_doomedTextures) glDeleteTextures(1, &name);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_vbo2D);
    glDeleteVertexArrays(1, &m_vao2D);
    glDeleteProgram(m_program2D);
}

void GlRenderDevice::setFramebufferSize(int width, int height) { setSurface(width, height, {0, 0, width, height}); }

void GlRenderDevice::setSurface(int surfaceWidth, int surfaceHeight, PixelRect picture) {
    m_width = std::max(surfaceWidth, 1);
    m_height = std::max(surfaceHeight, 1);
    picture.x = std::clamp(picture.x, 0, m_width - 1);
    picture.y = std::clamp(picture.y, 0, m_height - 1);
    picture.w = std::clamp(picture.w, 1, m_width - picture.x);
    picture.h = std::clamp(picture.h, 1, m_height - picture.y);
    m_picture = picture;
}

void GlRenderDevice::usePictureViewport() const {
    glViewport(m_picture.x, m_height - m_picture.y - m_picture.h, m_picture.w, m_picture.h);
}

void GlRenderDevice::clearBars() const {
    if (m_picture == PixelRect{0, 0, m_width, m_height}) return;
    // Bars left and right, or above and below; the picture between them is drawn anyway.
    const int glY = m_height - m_picture.y - m_picture.h;
    const PixelRect bars[] = {{0, 0, m_picture.x, m_height},
                              {m_picture.x + m_picture.w, 0, m_width - m_picture.x - m_picture.w, m_height},
                              {m_picture.x, 0, m_picture.w, glY},
                              {m_picture.x, glY + m_picture.h, m_picture.w, m_height - glY - m_picture.h}};
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const PixelRect& b : bars) {
        if (b.w <= 0 || b.h <= 0) continue;
        glScissor(b.x, b.y, b.w, b.h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

TextureHandle GlRenderDevice::createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) {
    if (width <= 0 || height <= 0 || width > m_maxTextureSize || height > m_maxTextureSize) return {};
    Texture texture{0, width, height};
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> zeros;
    if (!rgba) {
        zeros.assign(std::size_t(width) * std::size_t(height) * 4, 0);
        rgba = zeros.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (uploadFailed()) {
        glDeleteTextures(1, &texture.name);
        return {};
    }
    const TextureHandle handle{m_nextTextureId++};
    m_textures.emplace(handle.id, texture);
    return handle;
}

bool GlRenderDevice::updateTexture(TextureHandle handle, int x, int y, int width, int height,
                                   const std::uint8_t* rgba) {
    const auto it = m_textures.find(handle.id);
    if (it == m_textures.end() || !rgba) return false;
    const Texture& t = it->second;
    // The far edges may touch the border: in a texture 64 wide, x = 60 with width 4 passes and
    // width 5 fails.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > t.width || y + height > t.height) return false;
    if (width == 0 || height == 0) return true;
    // The upload happens now but queued 2D draws run at endFrame, so quads queued earlier this
    // frame show the new pixels as well.
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void GlRenderDevice::destroyTexture(TextureHandle handle) {
    const auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) return;
    // The framebuffer can go at once because scene draws into it were already issued; 2D batches
    // are still pending and need the texture itself.
    releaseSceneTarget(handle.id);
    // Queued batches hold this GL name, so it is deleted in endFrame after they have drawn. The
    // handle stops being valid immediately.
    m_doomedTextures.push_back(it->second.name);
    m_textures.erase(it);
}

std::optional<std::pair<int, int>> GlRenderDevice::textureSize(TextureHandle handle) const {
    const auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) return std::nullopt;
    return std::make_pair(it->second.width, it->second.height);
}

// Appends vertices and extends the last batch when texture, blend and clip all match. Only the
// last batch is considered, since merging into an earlier one would change the paint order. Quads
// with textures A, A, B, A give three batches: first 0 count 12, first 12 count 6, first 18 count
// 6.
void GlRenderDevice::pushVertices(const PackedVertex* vertices, int count, TextureHandle handle, BlendMode blend) {
    const unsigned name = textureName(handle);
    // Taken before the insert, so it is the index of this draw's first vertex.
    const int first = int(m_vertices2D.size());
    m_vertices2D.insert(m_vertices2D.end(), vertices, vertices + count);
    if (!m_batches2D.empty()) {
        Batch2D& last = m_batches2D.back();
        if (last.textureName == name && last.blend == blend && sameClip(last.clip, m_clip)) {
            last.count += count;
            return;
        }
    }
    m_batches2D.push_back({name, blend, m_clip, first, count});
}

void GlRenderDevice::DrawQuad2D(const Rect2D& r, const Rect2D& uv, TextureHandle texture, const Color& color,
                                BlendMode blend) {
    // Both blend modes weight the colour by source alpha, so a fully transparent quad would add
    // nothing visible.
    if (r.w == 0.0f || r.h == 0.0f || color.a <= 0.0f) return;
    const std::uint32_t c = color.toRGBA8();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    // A negative uv size mirrors the picture: the flipped rect {0, 1, 1, -1} from RenderTexture
    // gives v0 = 1 and v1 = 0.
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    const PackedVertex quad[6] = {{x0, y0, u0, v0, c}, {x1, y0, u1, v0, c}, {x1, y1, u1, v1, c},
                                  {x0, y0, u0, v0, c}, {x1, y1, u1, v1, c}, {x0, y1, u0, v1, c}};
    pushVertices(quad, 6, texture, blend);
}

void GlRenderDevice::DrawTriangles2D(std::span<const Vertex2D> vertices, TextureHandle texture, BlendMode blend) {
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    // Every label draws through here every frame: the scratch buffer keeps its room.
    m_packed2D.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex2D& v = vertices[i];
        m_packed2D.push_back({v.x, v.y, v.u, v.v, v.color.toRGBA8()});
    }
    pushVertices(m_packed2D.data(), int(count), texture, blend);
}

void GlRenderDevice::beginFrame() {
    m_drawCalls = 0;
    m_vertices2D.clear();
    m_batches2D.clear();
    // A clip left set by the previous frame must not cut this frame's draws.
    m_clip.reset();
    // Cleared when the first draw comes, unless that draw clears the target anyway: a software
    // rasteriser pays for every full-screen pass.
    m_clearPending = true;
}

void GlRenderDevice::clearIfPending() {
    if (!m_clearPending) return;
    m_clearPending = false;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::flush2D() {
    clearIfPending();
    if (m_batches2D.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    usePictureViewport();
    glUseProgram(m_program2D);
    glUniform2f(m_uScale2D, 2.0f / float(m_picture.w), 2.0f / float(m_picture.h));
    glBindVertexArray(m_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo2D);
    // Orphan and refill: the driver need not wait for last frame's draws to finish with the buffer.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices2D.size() * sizeof(PackedVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_vertices2D.size() * sizeof(PackedVertex)),
                    m_vertices2D.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch2D& batch : m_batches2D) {
        if (batch.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (batch.clip) {
            const Rect2D& c = *batch.clip;
            const int x0 = std::clamp(int(std::floor(c.x)), 0, m_picture.w);
            const int x1 = std::clamp(int(std::ceil(c.x + c.w)), 0, m_picture.w);
            const int y0 = std::clamp(int(std::floor(c.y)), 0, m_picture.h);
            const int y1 = std::clamp(int(std::ceil(c.y + c.h)), 0, m_picture.h);
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom, and of the whole surface.
            glScissor(m_picture.x + x0, m_height - m_picture.y - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.textureName);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++m_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderDevice::endFrame() {
    flush2D();
    if (m_uploadsToCheck) {
        m_uploadsToCheck = false;
        if (const GLenum e = glGetError(); e != GL_NO_ERROR)
            log::Warning("the GPU refused a texture of this frame (GL error 0x%04x); it may draw blank", e);
    }
    for (unsigned name : m_doomedTextures) glDeleteTextures(1, &name);
    m_doomedTextures.clear();
    m_lastDrawCalls = m_drawCalls;
    ++m_frames;
}

// Blocks until the GPU has completed all issued commands.
void GlRenderDevice::finish() { glFinish(); }

// Reads the framebuffer bound at the time of the call and returns tightly packed RGBA8, top row
// first, the layout writePng takes.
std::vector<std::uint8_t> GlRenderDevice::readPixels() const {
    const std::size_t row = std::size_t(m_width) * 4;
    std::vector<std::uint8_t> pixels(row * std::size_t(m_height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; images start at the top.
    std::vector<std::uint8_t> swapRow(row);
    // Swaps rows from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // row stays put.
    for (int y = 0; y < m_height / 2; ++y) {
        std::uint8_t* a = pixels.data() + std::size_t(y) * row;
        std::uint8_t* b = pixels.data() + std::size_t(m_height - 1 - y) * row;
        std::memcpy(swapRow.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swapRow.data(), row);
    }
    // Blending can leave alpha below 255, which would make a saved picture partly see-through.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace engine::gl
