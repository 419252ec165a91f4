#pragma once
// The GL device's 3D pass: uploads meshes on first use and draws a SceneView. Opaque draws that
// share a mesh and texture go out as one instanced call; blended ones keep their back-to-front
// order, and only neighbours in that order that share a mesh are merged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/SceneView.h"

namespace engine::gl {

class GlScene {
public:
    // Resolves a texture handle to a GL name (the device's white texture for none or unknown).
    using TextureLookup = std::function<unsigned(TextureHandle)>;

    bool init(bool contextIsEs, std::string& error);
    ~GlScene();

    // Into `viewport` of the bound framebuffer (GL's pixels, from the bottom-left); the view's
    // clear touches nothing outside it. Returns the number of draw calls issued.
    int draw(const SceneView& view, PixelRect viewport, const TextureLookup& textures);

    // What the views drawn since the last reset asked for and what reached the GPU.
    struct Stats {
        long long views = 0;
        long long submitted = 0;  // draws in the views
        long long instances = 0;  // of them inside the view volume, drawn
        long long triangles = 0;  // drawn
    };
    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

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
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float flags[3];
    };
    enum class Blend : std::uint8_t { None, Alpha, Additive };
    struct Batch {
        const GpuMesh* mesh;
        unsigned texture;
        bool textured;
        bool mirrored;
        Blend blend;
        int first, count;  // instances
        float front;       // the smallest `back` of its instances
    };
    struct Pending {
        const SceneDraw* draw;
        const GpuMesh* mesh;
        unsigned texture;
        bool textured;
        bool mirrored;
        float depth;  // view depth of its centre
        float back;   // view depth of the back of its bounds: big surfaces under others sort late
    };

    const GpuMesh* upload(const Mesh& mesh);
    void release(GpuMesh& gpu);
    void addInstance(const SceneDraw& d, bool fogOn);
    void addBatch(const Pending& p, Blend blend);

    struct Program {
        unsigned id = 0;
        int uView = -1, uProjection = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uFogColor = -1,
            uFogRange = -1;
    };
    bool build(Program& p, const char* fragment, bool contextIsEs, std::string& error);
    void setFrameUniforms(const Program& p, const SceneView& view) const;

    Program m_plain, m_textured;
    unsigned m_instanceBuffer = 0;
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    int m_framesSinceCollect = 0;
    Stats m_stats;

    // Reused between frames.
    std::vector<Pending> m_opaque, m_blended;
    std::vector<Instance> m_instances;
    std::vector<Batch> m_batches;
};

}  // namespace engine::gl
