#pragma once
// Triangle meshes on the CPU side and the procedural primitives the game's objects are made of.
// Meshes are immutable once made and shared by pointer; a GPU device uploads each one the first
// time it is drawn and drops its copy once the last owner lets go.
//
// Winding: seen from the side its normal points to, a triangle's corners run clockwise in the
// game's left-handed frame; Vector3::Cross(b - a, c - a) points along the outward normal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// The primitives a model part may name; unit sizes match what scenes are authored against
// (box 1 on each side, sphere diameter 1, cylinder and capsule 1 wide and 2 tall, plane 10 x 10).
// Tessellation is kept low by default: hundreds of them are on screen at once, and a software
// rasteriser pays for every vertex.
enum class PrimitiveType { Box, Plane, Quad, Cylinder, Sphere, Capsule, RoundedBox };

// "box", "plane", "quad", "cylinder", "sphere", "capsule", "roundedbox" (also "rounded_box", "cube").
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    // Drops triangles with no area and turns each remaining one to face its vertices' normals, so
    // generators only have to get positions and normals right.
    static std::shared_ptr<const Mesh> Create(std::string name, std::vector<MeshVertex> vertices,
                                              std::vector<std::uint32_t> indices);

    // The shared unit mesh of a primitive (made once; every part naming it uses the same upload).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

    static std::shared_ptr<const Mesh> Box(Vector3 size = Vector3::one());
    // Lies in the xz plane facing up, `subdivisions` cells along each side.
    static std::shared_ptr<const Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    // 1 x 1 in the xy plane, facing -z: towards a camera that looks along +z.
    static std::shared_ptr<const Mesh> Quad();
    // Upright along y, centred on the origin.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    // Height includes both hemispheres; a height below the diameter gives a sphere.
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                               int rings = 12);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
    static std::shared_ptr<const Mesh> RoundedBox(Vector3 size = Vector3::one(), float radius = 0.1f,
                                                  int segments = 2);

    const std::string& name() const { return m_name; }
    const std::vector<MeshVertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    // Unique for the life of the process (GPU caches key on it; addresses may be reused).
    std::uint64_t id() const { return m_id; }
    Vector3 boundsMin() const { return m_min; }
    Vector3 boundsMax() const { return m_max; }
    Vector3 boundsCenter() const { return (m_min + m_max) * 0.5f; }
    // Radius of the sphere around boundsCenter that holds every vertex.
    float boundsRadius() const { return (m_max - m_min).magnitude() * 0.5f; }

    // Private by intent (use Create); public only so make_shared can reach it.
    struct Token {};
    Mesh(Token, std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

private:
    std::string m_name;
    std::vector<MeshVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::uint64_t m_id;
    Vector3 m_min, m_max;
};

}  // namespace engine
