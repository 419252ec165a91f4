#include "engine/render/gl/GlScene.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/Shaders3D.h"

namespace engine::gl {

namespace {

static_assert(sizeof(MeshVertex) == 32 && offsetof(MeshVertex, normal) == 12 && offsetof(MeshVertex, uv) == 24,
              "the vertex layout below assumes tightly packed floats");

const Material& defaultMaterial() {
    static const Material m;
    return m;
}

float determinant3(const Matrix4x4& a) {
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

}  // namespace

bool GlScene::init(bool contextIsEs, std::string& error) {
    const auto program = buildProgram(shaders::kVertex3D, shaders::kFragment3D, contextIsEs, error);
    if (!program) return false;
    m_program = *program;
    auto at = [&](const char* name) { return glGetUniformLocation(m_program, name); };
    m_u = {at("uModelView"), at("uProjection"), at("uNormalWorld"), at("uTexture"),  at("uColor"),
           at("uLit"),       at("uLightDir"),   at("uLightColor"),  at("uAmbient"),  at("uFogColor"),
           at("uFogRange"),  at("uFogToBlack")};
    glUseProgram(m_program);
    glUniform1i(m_u.texture, 0);
    glUseProgram(0);
    return true;
}

GlScene::~GlScene() {
    for (auto& [id, gpu] : m_meshes) release(gpu);
    if (m_program) glDeleteProgram(m_program);
}

void GlScene::release(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteVertexArrays(1, &gpu.vao);
    gpu = {};
}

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

const GlScene::GpuMesh* GlScene::upload(const Mesh& mesh) {
    const auto found = m_meshes.find(mesh.id());
    if (found != m_meshes.end()) return &found->second;
    if (mesh.indices().empty()) return nullptr;
    GpuMesh gpu;
    gpu.owner = mesh.weak_from_this();
    gpu.indexCount = int(mesh.indices().size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(),
                 GL_STATIC_DRAW);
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
    glBindVertexArray(0);
    return &m_meshes.emplace(mesh.id(), gpu).first->second;
}

int GlScene::draw(const SceneView& view, int width, int height, const TextureLookup& textures) {
    // Dropping dead uploads now and then keeps the sweep off the per-frame path.
    if (++m_framesSinceCollect >= 120) {
        m_framesSinceCollect = 0;
        collectReleased();
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (view.clearColor) {
        const Color& c = *view.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glUseProgram(m_program);
    glUniformMatrix4fv(m_u.projection, 1, GL_FALSE, view.projection.m.data());
    const Vector3 toLight = view.light ? (-view.light->direction).normalized() : Vector3::up();
    const Color lightColor = view.light ? view.light->color * view.light->intensity : Color::black();
    glUniform3f(m_u.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(m_u.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(m_u.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform2f(m_u.fogRange, view.fog.start, view.fog.end);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    unsigned boundTexture = ~0u;
    auto drawOne = [&](const SceneDraw& d) {
        if (!d.mesh) return;
        const GpuMesh* gpu = upload(*d.mesh);
        if (!gpu) return;
        const Material& m = d.material ? *d.material : defaultMaterial();
        const Matrix4x4 modelView = view.view * d.model;
        glUniformMatrix4fv(m_u.modelView, 1, GL_FALSE, modelView.m.data());
        const auto normal = d.model.normalMatrix();
        glUniformMatrix3fv(m_u.normalWorld, 1, GL_FALSE, normal.data());
        glUniform4f(m_u.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1f(m_u.lit, m.lit ? 1.0f : 0.0f);
        const bool fog = view.fog.enabled && m.fog;
        glUniform4f(m_u.fogColor, view.fog.color.r, view.fog.color.g, view.fog.color.b, fog ? 1.0f : 0.0f);
        glUniform1f(m_u.fogToBlack, m.renderMode == RenderMode::Additive ? 1.0f : 0.0f);
        const unsigned texture = textures(m.texture);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        // A mirrored transform turns the winding around; without this its outside would be culled.
        glFrontFace(determinant3(d.model) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++calls;
    };

    glDisable(GL_BLEND);
    m_blended.clear();
    for (const SceneDraw& d : view.draws) {
        if (d.material && d.material->isBlended()) {
            const Vector3 centre = d.mesh ? d.mesh->boundsCenter() : Vector3::zero();
            m_blended.push_back({&d, (view.view * d.model).MultiplyPoint(centre).z});
        } else {
            drawOne(d);
        }
    }
    if (!m_blended.empty()) {
        std::stable_sort(m_blended.begin(), m_blended.end(),
                         [](const Queued& a, const Queued& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const Queued& q : m_blended) {
            if (q.draw->material->renderMode == RenderMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            drawOne(*q.draw);
        }
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine::gl
