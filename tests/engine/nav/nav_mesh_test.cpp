/*
 * Tests path queries on small meshes whose shortest routes can be worked out by hand. Build turns
 * vertex and polygon lists into a NavMesh, and ExpectPath runs a query and compares its corners
 * with the expected ones. The later tests cover area masks, the shared current mesh, which
 * polygons are refused, and reading a mesh from JSON or through Resources. Polygons connect where
 * they use the same two vertex indices, so the index lists decide which way a route can go.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Resources.h"

namespace {

using engine::NavMesh;
using engine::NavMeshPath;
using engine::Vector3;

// Polygons without an entry in areas get area 0, which mask 1 admits. AddPolygon returns a
// negative number on refusal, so a mistake in a test mesh is reported here and not as a puzzling
// path failure later.
NavMesh Build(const std::vector<Vector3>& vertices, const std::vector<std::vector<int>>& polygons,
              const std::vector<int>& areas = {}) {
    NavMesh mesh;
    for (Vector3 v : vertices) mesh.AddVertex(v);
    for (std::size_t i = 0; i < polygons.size(); ++i)
        EXPECT_GE(mesh.AddPolygon(polygons[i], i < areas.size() ? areas[i] : 0), 0) << "polygon " << i;
    return mesh;
}

// Takes the list by value, so the shared constants stay as they are while the copy has its winding
// flipped.
std::vector<std::vector<int>> Reversed(std::vector<std::vector<int>> polys) {
    for (auto& p : polys) std::reverse(p.begin(), p.end());
    return polys;
}

// An L: west square A, east square B, and C north of B. Seen from above, x right, z up.
const std::vector<Vector3> kBendVerts = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {0, 0, 2},
                                         {2, 0, 2}, {4, 0, 2}, {2, 0, 4}, {4, 0, 4}};
// A and B share the edge 1-4, B and C the edge 4-5. A and C touch only at vertex 4, at (2, 2),
// which is the inner corner that routes turn round.
const std::vector<std::vector<int>> kBendPolys = {{0, 1, 4, 3}, {1, 2, 5, 4}, {4, 5, 7, 6}};

// A U: a west arm, a bar across the top (its bottom edge runs through the arms' tops), and
// an east arm; walking from one arm's foot to the other's turns round both inner corners.
const std::vector<Vector3> kUVerts = {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}, {0, 0, 3}, {2, 0, 3},
                                      {3, 0, 3}, {3, 0, 4}, {0, 0, 4}, {2, 0, 0}, {3, 0, 0}};
// The bar lists vertices 2 and 4 although they lie on its straight lower side. They split that
// side so that 3-2 and 4-5 match the tops of the arms, while 2-4 stays a wall.
const std::vector<std::vector<int>> kUPolys = {{0, 1, 2, 3}, {3, 2, 4, 5, 6, 7}, {8, 9, 5, 4}};

struct PathCase {
    const char* name;
    Vector3 from, to;
    // Includes the start and the target, so a straight route has two corners.
    std::vector<Vector3> corners;
};

// Heights are not compared here. The size has to match before the loop indexes both lists, and the
// ASSERT leaves only this helper, so the caller goes on to its next case.
void ExpectPath(const NavMesh& mesh, const PathCase& c) {
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath(c.from, c.to, 1, path)) << c.name;
    EXPECT_TRUE(path.found);
    ASSERT_EQ(path.corners.size(), c.corners.size()) << c.name;
    for (std::size_t i = 0; i < c.corners.size(); ++i) {
        EXPECT_NEAR(path.corners[i].x, c.corners[i].x, 1e-4f) << c.name << " corner " << i;
        EXPECT_NEAR(path.corners[i].z, c.corners[i].z, 1e-4f) << c.name << " corner " << i;
    }
}

// A route bends only where the straight line misses a shared edge. From (1, 1) to (3, 3.5) the
// line is at z = 2.25 when x = 2, beyond the edge that ends at z = 2, so it turns at (2, 2). From
// (0.5, 0.5) to (3, 2.5) it is at z = 1.7 there and crosses z = 2 at x = 2.375, inside both edges.
TEST(NavMeshPath, ShortestCornersOnHandKnownMeshes) {
    const PathCase bend[] = {
        {"round the inner corner", {1, 0, 1}, {3, 0, 3.5f}, {{1, 0, 1}, {2, 0, 2}, {3, 0, 3.5f}}},
        {"the same, backwards", {3, 0, 3.5f}, {1, 0, 1}, {{3, 0, 3.5f}, {2, 0, 2}, {1, 0, 1}}},
        {"straight through when the line fits", {0.5f, 0, 0.5f}, {3, 0, 2.5f}, {{0.5f, 0, 0.5f}, {3, 0, 2.5f}}},
        {"one polygon", {0.2f, 0, 0.3f}, {1.8f, 0, 1.5f}, {{0.2f, 0, 0.3f}, {1.8f, 0, 1.5f}}},
        {"start on the spot", {1, 0, 1}, {1, 0, 1}, {{1, 0, 1}, {1, 0, 1}}},
        {"start on a shared edge", {2, 0, 1}, {3, 0, 3.5f}, {{2, 0, 1}, {3, 0, 3.5f}}},
        {"target on a shared edge", {1, 0, 1}, {3, 0, 2}, {{1, 0, 1}, {3, 0, 2}}},
        {"target on the shared corner", {1, 0, 1}, {2, 0, 2}, {{1, 0, 1}, {2, 0, 2}}},
        {"along a shared edge", {2, 0, 0.5f}, {2, 0, 1.5f}, {{2, 0, 0.5f}, {2, 0, 1.5f}}},
    };
    const PathCase u[] = {
        {"U-turn", {0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {{0.5f, 0, 0.5f}, {1, 0, 3}, {2, 0, 3}, {2.5f, 0, 0.5f}}},
        {"U-turn back", {2.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {{2.5f, 0, 0.5f}, {2, 0, 3}, {1, 0, 3}, {0.5f, 0, 0.5f}}},
        {"out of an arm onto the bar", {0.5f, 0, 0.5f}, {2.9f, 0, 3.9f}, {{0.5f, 0, 0.5f}, {1, 0, 3}, {2.9f, 0, 3.9f}}},
    };
    // Both windings: which post is left must not depend on how the author ordered vertices.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        const NavMesh bendMesh = Build(kBendVerts, reversed ? Reversed(kBendPolys) : kBendPolys);
        for (const PathCase& c : bend) ExpectPath(bendMesh, c);
        const NavMesh uMesh = Build(kUVerts, reversed ? Reversed(kUPolys) : kUPolys);
        for (const PathCase& c : u) ExpectPath(uMesh, c);
    }
}

TEST(NavMeshPath, CornersKeepTheMeshHeight) {
    // A ramp: the corner of the bend lies 1 unit up.
    std::vector<Vector3> verts = kBendVerts;
    // Raises B's far edge and the whole of C, so the bend at vertex 4 and the target are both at
    // height 1.
    for (int i : {4, 5, 6, 7}) verts[static_cast<std::size_t>(i)].y = 1;
    const NavMesh mesh = Build(verts, kBendPolys);
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({1, 0, 1}, {3, 1, 3.5f}, 1, path));
    ASSERT_EQ(path.corners.size(), 3u);
    // The height of a bend comes from the mesh vertex it turns at; a value carried over from the
    // start would be 0.
    EXPECT_FLOAT_EQ(path.corners[1].y, 1.0f);
    EXPECT_FLOAT_EQ(path.corners[2].y, 1.0f);
}

TEST(NavMeshPath, FailsWithoutAWay) {
    // Two squares with a gap, and a bridge of area 1 that only a wider mask may cross.
    const NavMesh mesh = Build({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {3, 0, 0}, {4, 0, 0}, {4, 0, 1},
                                {3, 0, 1}},
                               {{0, 1, 2, 3}, {4, 5, 6, 7}, {1, 4, 7, 2}}, {0, 0, 1});
    struct Case {
        const char* name;
        Vector3 from, to;
        // Bit n admits area n: mask 1 admits area 0 alone, and mask 3 admits areas 0 and 1, which
        // opens the bridge.
        std::uint32_t mask;
        bool found;
    };
    const Case cases[] = {
        {"bridge not admitted", {0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, 1, false},
        {"bridge admitted", {0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, 3, true},
        {"start off the mesh", {-1, 0, 0.5f}, {0.5f, 0, 0.5f}, 1, false},
        {"target off the mesh", {0.5f, 0, 0.5f}, {0.5f, 0, 7}, NavMesh::kAllAreas, false},
        {"target on the bridge, bridge not admitted", {0.5f, 0, 0.5f}, {2, 0, 0.5f}, 1, false},
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        // A leftover corner would show if a failed query returned early without clearing the
        // result.
        path.corners = {Vector3{9, 9, 9}};  // a query always starts the result afresh
        EXPECT_EQ(mesh.CalculatePath(c.from, c.to, c.mask, path), c.found) << c.name;
        EXPECT_EQ(path.found, c.found) << c.name;
        EXPECT_EQ(path.corners.empty(), !c.found) << c.name;
    }
}

// The two shapes have no vertex in common. Both ends of the first query lie on the mesh, so it
// fails for want of a connection, not because a point was not found.
TEST(NavMeshPath, IslandIsUnreachable) {
    const NavMesh mesh = Build({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {5, 0, 5}, {6, 0, 5}, {6, 0, 6}},
                               {{0, 1, 2, 3}, {4, 5, 6}});
    NavMeshPath path;
    EXPECT_FALSE(mesh.CalculatePath({0.5f, 0, 0.5f}, {5.8f, 0, 5.5f}, 1, path));
    EXPECT_TRUE(path.corners.empty());
    EXPECT_TRUE(mesh.CalculatePath({5.8f, 0, 5.5f}, {5.9f, 0, 5.2f}, 1, path));  // the island itself walks
}

// The current mesh is static. It is cleared first to test a query without one, and again at the
// end so that later tests do not inherit it.
TEST(NavMeshPath, CurrentMeshServesSceneQueries) {
    NavMeshPath path;
    NavMesh::SetCurrent(nullptr);
    EXPECT_FALSE(NavMesh::CalculatePathOnCurrent({1, 0, 1}, {3, 0, 3}, 1, path));
    NavMesh::SetCurrent(std::make_shared<NavMesh>(Build(kBendVerts, kBendPolys)));
    EXPECT_TRUE(NavMesh::CalculatePathOnCurrent({1, 0, 1}, {3, 0, 3.5f}, 1, path));
    EXPECT_EQ(path.corners.size(), 3u);
    NavMesh::SetCurrent(nullptr);
}

// A refused polygon must leave no trace: after eight refusals the count is 0, and the first good
// polygon gets index 0.
TEST(NavMeshBuild, RefusesPolygonsThatBreakTheQuery) {
    NavMesh mesh;
    for (Vector3 v : {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{1, 0, 0.5f}, Vector3{2, 0, 2}, Vector3{0, 0, 2},
                      Vector3{4, 0, 0}})
        mesh.AddVertex(v);
    struct Case {
        const char* name;
        std::vector<int> indices;
        int area;
    };
    const Case refused[] = {
        {"two vertices", {0, 1}, 0},
        {"index out of range", {0, 1, 9}, 0},
        {"negative index", {0, -1, 3}, 0},
        {"vertex repeated", {0, 1, 1, 3}, 0},
        {"not convex", {0, 1, 3, 2, 4}, 0},  // dented in at (1, 0.5)
        {"no area", {0, 1, 5}, 0},            // three points on one line
        {"area above 31", {0, 1, 3}, 32},
        {"negative area", {0, 1, 3}, -1},
    };
    for (const Case& c : refused) EXPECT_EQ(mesh.AddPolygon(c.indices, c.area), -1) << c.name;
    EXPECT_EQ(mesh.polygonCount(), 0u);
    EXPECT_EQ(mesh.AddPolygon({0, 1, 3, 4}), 0);
    // Area 31 is the highest that a 32-bit mask can admit.
    EXPECT_EQ(mesh.AddPolygon({1, 5, 3}, 31), 1);
    EXPECT_EQ(mesh.FindPolygon({1, 0, 1}), 0);
    EXPECT_EQ(mesh.FindPolygon({3, 0, 0.5f}), 1);
    // The same point was found a line earlier, but mask 1 leaves out area 31, so the polygon is
    // passed over.
    EXPECT_EQ(mesh.FindPolygon({3, 0, 0.5f}, 1), -1);
}

// Uses the vertices and polygons of the U above, written in the forms the reader accepts: a bare
// index list, an object with indices, and an object that also names its area. The same U-turn must
// come out.
TEST(NavMeshJson, ReadsTheSameMeshAsCode) {
    const std::string text = R"({
        "vertices": [[0,0,0],[1,0,0],[1,0,3],[0,0,3],[2,0,3],[3,0,3],[3,0,4],[0,0,4],[2,0,0],[3,0,0]],
        "polygons": [[0,1,2,3], {"indices": [3,2,4,5,6,7]}, {"indices": [8,9,5,4], "area": 0}]
    })";
    std::string error;
    const auto mesh = NavMesh::FromJson(text, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->vertexCount(), 10u);
    EXPECT_EQ(mesh->polygonCount(), 3u);
    ExpectPath(*mesh, {"U-turn", {0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {{0.5f, 0, 0.5f}, {1, 0, 3}, {2, 0, 3}, {2.5f, 0, 0.5f}}});
}

// Each case matches only a telling part of the message, so the wording may change around it.
// Positions are reported from zero, as in "vertex 0", and with three vertices the index 3 is
// already one past the end.
TEST(NavMeshJson, MalformedMeshesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"polygons": []})", "\"vertices\""},
        {R"({"vertices": []})", "\"polygons\""},
        {R"({"vertices": [[0,0]], "polygons": []})", "vertex 0"},
        {R"({"vertices": [[0,0,"a"]], "polygons": []})", "vertex 0"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "polygons": [[0,1,3]]})", "does not exist"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "polygons": [[0,1,1.5]]})", "vertex indices"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "polygons": [{"area": 0}]})", "no \"indices\""},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "polygons": [{"indices": [0,1,2], "area": 40}]})", "0..31"},
        {R"({"vertices": [[0,0,0],[1,0,0],[2,0,0]], "polygons": [[0,1,2]]})", "convex"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NavMesh::FromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(NavMeshJson, LoadsAsAResource) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("tl_nav_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Nav");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(root / "Nav" / "square.json") << R"({"vertices": [[0,0,0],[1,0,0],[1,0,1],[0,0,1]], "polygons": [[0,1,2,3]]})";
    std::ofstream(root / "Nav" / "broken.json") << R"({"vertices": 3})";
    const auto saved = engine::Resources::assetRoot();
    engine::Resources::SetAssetRoot(root);
    // The cache outlives a change of root and remembers misses too, so it is emptied after the
    // switch here and again after the switch back.
    engine::Resources::ClearCache();

    const auto mesh = engine::Resources::Load<NavMesh>("Nav/square.json");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->FindPolygon({0.5f, 0, 0.5f}), 0);
    // A file that exists but does not parse gives the same empty result as a missing one.
    EXPECT_FALSE(engine::Resources::Load<NavMesh>("Nav/broken.json"));
    EXPECT_FALSE(engine::Resources::Load<NavMesh>("Nav/missing.json"));

    engine::Resources::SetAssetRoot(saved);
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root);
}

}  // namespace
