#pragma once
// The GL device's 3D pass: uploads meshes on first use and draws a SceneView. Owned by
// GlRenderDevice, which hands it the texture names it resolves from handles.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SceneView.h"

namespace engine::gl {

class GlScene {
public:
    // Resolves a texture handle to a GL name (the device's white texture for none or unknown).
    using TextureLookup = std::function<unsigned(TextureHandle)>;

    bool init(bool contextIsEs, std::string& error);
    ~GlScene();

    // Returns the number of draw calls issued.
    int draw(const SceneView& view, int framebufferWidth, int framebufferHeight, const TextureLookup& textures);

    // Meshes held on the GPU now (tests watch that released meshes are dropped).
    std::size_t uploadedMeshCount() const { return m_meshes.size(); }
    // Frees GPU copies of meshes nobody owns any more.
    void collectReleased();

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    const GpuMesh* upload(const Mesh& mesh);
    void release(GpuMesh& gpu);

    unsigned m_program = 0;
    struct {
        int modelView, projection, normalWorld, texture, color, lit, lightDir, lightColor, ambient, fogColor,
            fogRange, fogToBlack;
    } m_u{};
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    int m_framesSinceCollect = 0;

    struct Queued {
        const SceneDraw* draw;
        float depth;
    };
    std::vector<Queued> m_blended;  // reused between frames
};

}  // namespace engine::gl
