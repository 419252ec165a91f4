#include "engine/render/gl/GlScene.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <tuple>

#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/Shaders3D.h"

namespace engine::gl {

namespace {

static_assert(sizeof(MeshVertex) == 32 && offsetof(MeshVertex, normal) == 12 && offsetof(MeshVertex, uv) == 24,
              "the vertex layout below assumes tightly packed floats");

// A matrix attribute takes one location per column: the model matrix fills 3 to 6 and the normal
// matrix 7 to 9, so colour lands on 10 and flags on 11. Keep these equal to the layout qualifiers
// in the vertex shader.
constexpr GLuint kModelLocation = 3, kNormalLocation = 7, kColorLocation = 10, kFlagsLocation = 11;

const Material& defaultMaterial() {
    static const Material m;
    return m;
}

// Expands the upper 3x3 along its first row. The caller needs only the sign: a scale of (-1, 1, 1)
// gives -1, which means the transform mirrors.
float determinant3(const Matrix4x4& a) {
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

// Where a draw's bounding box lies in the view, from its eight corners: out of view when all of
// them are beyond one plane of the view volume (a box is far tighter than a sphere for the long,
// flat things along the road), and how near its nearest corner comes.
struct BoxInView {
    bool outside = true;
    float nearestDepth = 0.0f;
};

BoxInView placeBox(const Matrix4x4& modelView, const Matrix4x4& projection, Vector3 lo, Vector3 hi) {
    int outsideAll = 0x3f;
    float nearest = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 8; ++k) {
        const Vector3 corner{(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
        const Vector3 e = modelView.MultiplyPoint(corner);
        const auto clip = [&](int row) {
            return projection(row, 0) * e.x + projection(row, 1) * e.y + projection(row, 2) * e.z + projection(row, 3);
        };
        const float x = clip(0), y = clip(1), z = clip(2), w = clip(3);
        outsideAll &= int(x < -w) | int(x > w) << 1 | int(y < -w) << 2 | int(y > w) << 3 | int(z < -w) << 4 |
                      int(z > w) << 5;
        nearest = std::min(nearest, e.z);
    }
    return {outsideAll != 0, nearest};
}

// Past the fog's end a fogged surface is the fog's colour (an additive one adds nothing). When
// the view clears to that colour and every draw is fogged, what lies wholly past the end, and
// whatever it would cover, is that colour on that colour: leaving it out changes no pixel.
bool fogHidesTheFar(const SceneView& view, const Material& fallback) {
    if (!view.fog.enabled || !view.clearColor || view.fog.end <= view.fog.start) return false;
    const Color& sky = *view.clearColor;
    const Color& fog = view.fog.color;
    if (sky.r != fog.r || sky.g != fog.g || sky.b != fog.b) return false;
    return std::all_of(view.draws.begin(), view.draws.end(),
                       [&](const SceneDraw& d) { return (d.material ? *d.material : fallback).fog; });
}

// Length of the longest of the three axis columns, so a bounding radius still covers a mesh
// stretched along one axis: scales of 1, 2 and 3 give 3. Comparing squares leaves a single root at
// the end.
float maxScale(const Matrix4x4& m) {
    float s = 0.0f;
    for (int col = 0; col < 3; ++col)
        s = std::max(s, Vector3{m(0, col), m(1, col), m(2, col)}.sqrMagnitude());
    return std::sqrt(s);
}

}  // namespace

bool GlScene::build(Program& p, const char* fragment, bool contextIsEs, std::string& error) {
    const auto program = buildProgram(shaders::kVertex3D, fragment, contextIsEs, error);
    if (!program) return false;
    p.id = *program;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.uView = at("uView");
    p.uProjection = at("uProjection");
    p.uLightDir = at("uLightDir");
    p.uLightColor = at("uLightColor");
    p.uAmbient = at("uAmbient");
    p.uFogColor = at("uFogColor");
    p.uFogRange = at("uFogRange");
    return true;
}

bool GlScene::init(bool contextIsEs, std::string& error) {
    if (!build(m_plain, shaders::kFragment3D, contextIsEs, error)) return false;
    if (!build(m_textured, shaders::kFragment3DTextured, contextIsEs, error)) return false;
    glUseProgram(m_textured.id);
    glUniform1i(glGetUniformLocation(m_textured.id, "uTexture"), 0);
    glUseProgram(0);
    glGenBuffers(1, &m_instanceBuffer);
    return true;
}

void GlScene::setFrameUniforms(const Program& p, const SceneView& view) const {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.uView, 1, GL_FALSE, view.view.m.data());
    glUniformMatrix4fv(p.uProjection, 1, GL_FALSE, view.projection.m.data());
    const Vector3 toLight = view.light ? (-view.light->direction).normalized() : Vector3::up();
    const Color lightColor = view.light ? view.light->color * view.light->intensity : Color::black();
    glUniform3f(p.uLightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.uLightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(p.uAmbient, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(p.uFogColor, view.fog.color.r, view.fog.color.g, view.fog.color.b);
    glUniform2f(p.uFogRange, view.fog.start, view.fog.end);
}

GlScene::~GlScene() {
    for (auto& [id, gpu] : m_meshes) release(gpu);
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
    if (m_plain.id) glDeleteProgram(m_plain.id);
    if (m_textured.id) glDeleteProgram(m_textured.id);
}

void GlScene::release(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteVertexArrays(1, &gpu.vao);
    gpu = {};
}

// Batches hold pointers into this map, so a sweep must not fall between building and drawing them;
// draw() does it before either.
void GlScene::collectReleased() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns null for a mesh without indices, and the existing copy for a known id. The pointer stays
// good while more meshes are added, because unordered_map does not move its elements when it
// grows.
const GlScene::GpuMesh* GlScene::upload(const Mesh& mesh) {
    const auto found = m_meshes.find(mesh.id());
    if (found != m_meshes.end()) return &found->second;
    if (mesh.indices().empty()) return nullptr;
    GpuMesh gpu;
    // A weak reference, so the cache does not keep the mesh alive.
    gpu.owner = mesh.weak_from_this();
    gpu.indexCount = int(mesh.indices().size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first. The vertex buffer is
    // recorded by each glVertexAttribPointer call instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    // Per-instance inputs; their buffer offsets are set per batch.
    for (GLuint loc = kModelLocation; loc <= kFlagsLocation; ++loc) {
        glEnableVertexAttribArray(loc);
        // Divisor 1 advances the input once per instance rather than once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    return &m_meshes.emplace(mesh.id(), gpu).first->second;
}

// Call right after addBatch() for the same draw: addBatch() takes the current size of m_instances
// as the index this instance will get.
void GlScene::addInstance(const SceneDraw& d, bool fogOn) {
    const Material& m = d.material ? *d.material : defaultMaterial();
    Instance inst;
    std::memcpy(inst.model, d.model.m.data(), sizeof inst.model);
    const auto normal = d.model.normalMatrix();
    std::memcpy(inst.normal, normal.data(), sizeof inst.normal);
    inst.color[0] = m.color.r, inst.color[1] = m.color.g, inst.color[2] = m.color.b, inst.color[3] = m.color.a;
    inst.flags[0] = m.lit ? 1.0f : 0.0f;
    // Fog needs the consent of both the scene and the material.
    inst.flags[1] = fogOn && m.fog ? 1.0f : 0.0f;
    inst.flags[2] = m.renderMode == RenderMode::Additive ? 1.0f : 0.0f;
    m_instances.push_back(inst);
}

// Grows the last batch when the draw matches it and its range ends where the next instance will
// go: first 4 and count 2 can take instance 6. Otherwise it starts a new batch.
void GlScene::addBatch(const Pending& p, Blend blend) {
    if (!m_batches.empty()) {
        Batch& last = m_batches.back();
        if (last.mesh == p.mesh && last.texture == p.texture && last.mirrored == p.mirrored && last.blend == blend &&
            last.first + last.count == int(m_instances.size())) {
            ++last.count;
            return;
        }
    }
    // p.back can serve as the batch's front because opaque draws arrive sorted by it within a
    // group, so the first one holds the smallest.
    m_batches.push_back({p.mesh, p.texture, p.textured, p.mirrored, blend, int(m_instances.size()), 1, p.back});
}

int GlScene::draw(const SceneView& view, PixelRect viewport, const TextureLookup& textures) {
    // Dropping dead uploads now and then keeps the sweep off the per-frame path.
    if (++m_framesSinceCollect >= 120) {
        m_framesSinceCollect = 0;
        collectReleased();
    }

    // Sort out what to draw before touching GL state.
    m_opaque.clear();
    m_blended.clear();
    const bool fogHides = fogHidesTheFar(view, defaultMaterial());
    for (const SceneDraw& d : view.draws) {
        if (!d.mesh) continue;
        const Matrix4x4 modelView = view.view * d.model;
        const BoxInView box = placeBox(modelView, view.projection, d.mesh->boundsMin(), d.mesh->boundsMax());
        if (box.outside || (fogHides && box.nearestDepth > view.fog.end)) continue;
        const Vector3 centre = modelView.MultiplyPoint(d.mesh->boundsCenter());
        const float radius = d.mesh->boundsRadius() * maxScale(d.model);
        const GpuMesh* gpu = upload(*d.mesh);
        if (!gpu) continue;
        const Material& m = d.material ? *d.material : defaultMaterial();
        Pending p{&d, gpu, textures(m.texture), bool(m.texture), determinant3(d.model) < 0.0f, centre.z,
                  centre.z + radius};
        if (m.isBlended()) {
            m_blended.push_back(p);
        } else {
            m_opaque.push_back(p);
        }
    }
    // Opaque order does not change the picture (depth test), so group for the fewest calls, and
    // front first inside a group so hidden pixels fail the depth test before being shaded.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Pending& a, const Pending& b) {
        return std::tie(a.mesh, a.texture, a.mirrored, a.back) < std::tie(b.mesh, b.texture, b.mirrored, b.back);
    });
    // Ties in the order given (draws sit in one array); a stable sort would take a buffer each frame.
    std::sort(m_blended.begin(), m_blended.end(), [](const Pending& a, const Pending& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.draw < b.draw;
    });
    ++m_stats.views;
    m_stats.submitted += static_cast<long long>(view.draws.size());
    m_stats.instances += static_cast<long long>(m_opaque.size() + m_blended.size());
    for (const std::vector<Pending>* list : {&m_opaque, &m_blended})
        for (const Pending& p : *list) m_stats.triangles += p.mesh->indexCount / 3;
    m_instances.clear();
    m_batches.clear();
    for (const Pending& p : m_opaque) {
        addBatch(p, Blend::None);
        addInstance(*p.draw, view.fog.enabled);
    }
    // Front to back by group, so what they cover is rejected by the depth test before it is
    // shaded; by the back of the bounds, so the road and the grass that everything stands on
    // come after what stands on them (the instances stay put; batches point at them).
    std::sort(m_batches.begin(), m_batches.end(), [](const Batch& a, const Batch& b) {
        return a.front != b.front ? a.front < b.front : a.first < b.first;
    });
    for (const Pending& p : m_blended) {
        addBatch(p, p.draw->material->renderMode == RenderMode::Additive ? Blend::Additive : Blend::Alpha);
        addInstance(*p.draw, view.fog.enabled);
    }

    glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
    // A clear ignores the viewport; only the scissor keeps it off a letterbox's bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.w, viewport.h);
    glDepthMask(GL_TRUE);
    if (view.clearColor) {
        const Color& c = *view.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    if (m_batches.empty()) return 0;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    setFrameUniforms(m_textured, view);
    setFrameUniforms(m_plain, view);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Orphan and refill: the driver need not wait for last frame's draws to finish with it.
    const auto bytes = GLsizeiptr(m_instances.size() * sizeof(Instance));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instances.data());

    int calls = 0;
    unsigned boundTexture = ~0u;
    int textured = -1;
    Blend blend = Blend::None;
    for (const Batch& b : m_batches) {
        if (b.blend != blend) {
            if (blend == Blend::None) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            }
            if (b.blend == Blend::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            blend = b.blend;
        }
        if (b.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            boundTexture = b.texture;
        }
        if (int(b.textured) != textured) {
            textured = int(b.textured);
            glUseProgram(b.textured ? m_textured.id : m_plain.id);
        }
        // A mirrored transform turns the winding around; without this its outside would be culled.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(b.mesh->vao);
        const std::size_t base = std::size_t(b.first) * sizeof(Instance);
        constexpr GLsizei stride = sizeof(Instance);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(kModelLocation + col, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + col * 16));
        for (GLuint col = 0; col < 3; ++col)
            glVertexAttribPointer(kNormalLocation + col, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, normal) + col * 12));
        glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(kFlagsLocation, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, flags)));
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++calls;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine::gl
