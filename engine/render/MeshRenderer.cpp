#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<MeshRenderer*>& MeshRenderer::all() {
    // Never destroyed: objects still alive at exit unregister from it after other statics are gone.
    static auto* renderers = new std::vector<MeshRenderer*>();
    return *renderers;
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : m_mesh(std::move(mesh)), m_material(std::move(material)) {
    all().push_back(this);
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), m_mesh(other.m_mesh), m_material(other.m_material), m_enabled(other.m_enabled) {
    all().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    auto& list = all();
    // Usually the newest go first (flashes, road tiles), so search from the back.
    const auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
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
