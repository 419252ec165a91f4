#include "engine/render/MeshRenderer.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Removal leaves a hole, so clearing a scene of thousands of renderers stays linear; the
// holes close, in order, before anyone next reads the list.
struct Registry {
    std::vector<MeshRenderer*> renderers;
    std::size_t holes = 0;
};

Registry& registry() {
    // Never destroyed: objects still alive at exit unregister from it after other statics are gone.
    static auto* r = new Registry();
    return *r;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    Registry& r = registry();
    if (r.holes > 0) {
        std::erase(r.renderers, nullptr);
        for (std::size_t i = 0; i < r.renderers.size(); ++i) r.renderers[i]->m_registrySlot = i;
        r.holes = 0;
    }
    return r.renderers;
}

void MeshRenderer::Register() {
    auto& list = registry().renderers;
    m_registrySlot = list.size();
    list.push_back(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : m_mesh(std::move(mesh)), m_material(std::move(material)) {
    Register();
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), m_mesh(other.m_mesh), m_material(other.m_material), m_enabled(other.m_enabled) {
    Register();
}

MeshRenderer::~MeshRenderer() {
    Registry& r = registry();
    r.renderers[m_registrySlot] = nullptr;
    ++r.holes;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material* MeshRenderer::material() {
    if (!m_ownsMaterial) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        m_ownsMaterial = true;
    }
    return m_material.get();
}

bool MeshRenderer::isVisible() const {
    const GameObject* go = gameObject();
    return m_enabled && m_mesh && go && !go->isTemplate() && go->activeInHierarchy();
}

}  // namespace engine
