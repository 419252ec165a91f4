#pragma once
// Draws a mesh with a material at its object's pose, while enabled and its object is active.

#include <memory>
#include <vector>

#include "engine/core/AnimationTargets.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component, public ColorTarget, public VisibilityTarget {
public:
    MeshRenderer() { Register(); }
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
    // A clone shares the mesh and the material; its first material() call gives it its own copy.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;
    MeshRenderer& operator=(const MeshRenderer&) = delete;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

    // The material as shared with other renderers: changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use, so a colour change
    // here (a flash, a fade) touches no other object. Never null.
    Material* material();

    // Animation clips tint this renderer's own material and show or hide it.
    void SetAnimatedColor(const Color& c) override { material()->color = c; }
    void SetAnimatedVisible(bool visible) override { SetEnabled(visible); }

    // Drawn and visible: enabled, has a mesh, on an active live object.
    bool isVisible() const;

    // Every renderer in existence, in creation order (templates' included; check isVisible).
    // Valid until the next renderer is created or destroyed.
    static const std::vector<MeshRenderer*>& All();

private:
    void Register();


    std::shared_ptr<const Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    bool m_enabled = true;
    std::size_t m_registrySlot = 0;  // where this renderer sits in All()
};

}  // namespace engine
