#pragma once
// A walkable surface made of convex polygons, and the shortest-path query over it.
//
// Polygons share vertices by index; two polygons that use the same two vertices for an
// edge are neighbours. Each polygon has an area (0..31, 0 = plain walkable ground); a
// query's area mask admits the areas whose bit is set, so mask 1 walks area 0 only.
// Queries work on the ground plane (x, z): a point belongs to the polygon that contains it
// there, the nearest in height when floors overlap. A path is found in two passes: A* over
// the polygons' adjacency picks the corridor, then the funnel pulls a string through the
// shared edges for the fewest, shortest corners.
//
// A mesh is built in code (AddVertex/AddPolygon) or read from a JSON asset:
//   {"vertices": [[x, y, z], ...],
//    "polygons": [{"indices": [0, 1, 2, 3], "area": 0}, [4, 5, 6], ...]}
// (a polygon is its index list, or an object with the list and an optional area).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The result of a query: on success the corners from the start point to the target,
// both included; on failure no corners.
struct NavMeshPath {
    bool found = false;
    std::vector<Vector3> corners;
    void Clear() {
        found = false;
        corners.clear();
    }
};

class NavMesh {
  public:
    static constexpr std::uint32_t kAllAreas = 0xFFFFFFFFu;
    static constexpr int kMaxArea = 31;

    int AddVertex(Vector3 v);
    // Indices in order around the polygon (either winding). Returns the polygon's index, or
    // -1 when it is refused: fewer than 3 vertices, an index out of range, a repeated
    // vertex, an area outside 0..31, or a shape that is not convex on the ground plane.
    int AddPolygon(const std::vector<int>& indices, int area = 0);

    std::size_t vertexCount() const { return m_vertices.size(); }
    std::size_t polygonCount() const { return m_polygons.size(); }

    // The polygon containing p on the ground plane (edges included), -1 when none does.
    int FindPolygon(Vector3 p, std::uint32_t areaMask = kAllAreas) const;

    // Fills `path`; returns path.found. Fails when either point lies off the admitted
    // polygons or no chain of admitted neighbours joins them.
    bool CalculatePath(Vector3 from, Vector3 to, std::uint32_t areaMask, NavMeshPath& path) const;

    // Nullopt with a reason in `error` when the text is not such a mesh.
    static std::optional<NavMesh> FromJson(std::string_view text, std::string* error = nullptr);
    // For Resources::Load<NavMesh>(path): null when the asset is missing or malformed.
    static std::shared_ptr<NavMesh> LoadResource(const std::string& path);

    // The mesh of the loaded scene, which path queries without a mesh of their own use
    // (null: none, and every such query fails).
    static void SetCurrent(std::shared_ptr<const NavMesh> mesh);
    static const std::shared_ptr<const NavMesh>& current();
    static bool CalculatePathOnCurrent(Vector3 from, Vector3 to, std::uint32_t areaMask, NavMeshPath& path);

  private:
    struct Link {
        int neighbour;
        int a, b;  // the shared edge's vertices, in this polygon's order
    };
    struct Polygon {
        std::vector<int> indices;
        int area = 0;
        bool ccw = true;  // winding on the (x, z) plane, x right and z up
        Vector3 centre;
        std::vector<Link> links;
    };

    bool Contains(const Polygon& poly, Vector3 p) const;
    float HeightAt(const Polygon& poly, Vector3 p) const;
    bool Admits(const Polygon& poly, std::uint32_t mask) const {
        return (mask >> static_cast<unsigned>(poly.area)) & 1u;
    }
    std::vector<int> FindCorridor(int start, int goal, Vector3 from, Vector3 to, std::uint32_t mask) const;
    void Portal(int from, int to, Vector3& left, Vector3& right) const;

    std::vector<Vector3> m_vertices;
    std::vector<Polygon> m_polygons;
};

}  // namespace engine
