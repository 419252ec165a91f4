/*
 * Holds a walkable surface as convex polygons and finds paths across it. Polygons are linked while
 * they are added, by shared vertex indices, so vertices come first and the links are ready for
 * searching. A path query finds the polygons under both ends, searches for a chain of linked
 * polygons between them, then pulls a line taut through the shared edges to get the corners.
 * Geometry is judged on the x-z plane, with height used to choose between stacked polygons. Meshes
 * can be read from JSON, and one can be shared as the current mesh for callers that hold none.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <queue>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// Twice the signed area of (a, b, c) on the ground plane: positive when c lies left of
// a -> b, seen from above with x to the right and z pointing up the page.
float Cross(Vector3 a, Vector3 b, Vector3 c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

float DistanceXZ(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Corners closer than this on the ground are one corner: float noise must not bend a path.
constexpr float kSamePoint = 1e-3f;
// Ignores height, so two points directly above each other count as the same corner.
bool Same(Vector3 a, Vector3 b) {
    return DistanceXZ(a, b) < kSamePoint;
}

// A function-local static is built on first use, so other static initialisers can reach it
// regardless of their order. It starts out null, and nothing here locks it.
std::shared_ptr<const NavMesh>& CurrentSlot() {
    static std::shared_ptr<const NavMesh> mesh;
    return mesh;
}

}  // namespace

int NavMesh::AddVertex(Vector3 v) {
    m_vertices.push_back(v);
    return static_cast<int>(m_vertices.size()) - 1;
}

// Returns the new polygon's index, or -1 for input it rejects. All checks come before the first
// change, so a rejected polygon leaves the mesh as it was. Either winding is accepted and recorded
// in ccw.
int NavMesh::AddPolygon(const std::vector<int>& indices, int area) {
    const std::size_t n = indices.size();
    if (n < 3 || area < 0 || area > kMaxArea) return -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= m_vertices.size()) return -1;
        for (std::size_t j = 0; j < i; ++j)
            if (indices[j] == indices[i]) return -1;
    }
    // Convex: every turn goes the same way (straight runs allowed), and the whole has area.
    float area2 = 0.0f;
    int turns = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 a = m_vertices[static_cast<std::size_t>(indices[i])];
        const Vector3 b = m_vertices[static_cast<std::size_t>(indices[(i + 1) % n])];
        const Vector3 c = m_vertices[static_cast<std::size_t>(indices[(i + 2) % n])];
        // Summed over the loop this is twice the signed area, positive for counter-clockwise
        // corners. The square (0, 0), (2, 0), (2, 2), (0, 2) in x and z adds 0 + 4 + 4 + 0 = 8,
        // and reversing it gives -8.
        area2 += a.x * b.z - b.x * a.z;
        const float turn = Cross(a, b, c);
        // A near-zero turn is a corner on a straight edge and says nothing about direction, so it
        // is left out of the comparison.
        if (std::fabs(turn) < 1e-9f) continue;
        const int sign = turn > 0.0f ? 1 : -1;
        if (turns != 0 && sign != turns) return -1;
        turns = sign;
    }
    if (turns == 0 || std::fabs(area2) < 1e-9f) return -1;

    Polygon poly;
    poly.indices = indices;
    poly.area = area;
    poly.ccw = area2 > 0.0f;
    Vector3 sum{};
    for (int i : indices) sum = sum + m_vertices[static_cast<std::size_t>(i)];
    poly.centre = sum * (1.0f / static_cast<float>(n));

    // The index the polygon will get is fixed before it is stored. Pushing it after the loop keeps
    // it from matching its own edges and keeps the reference o valid.
    const int self = static_cast<int>(m_polygons.size());
    for (std::size_t e = 0; e < n; ++e) {
        const int a = indices[e], b = indices[(e + 1) % n];
        for (std::size_t other = 0; other < m_polygons.size(); ++other) {
            Polygon& o = m_polygons[other];
            const std::size_t m = o.indices.size();
            for (std::size_t f = 0; f < m; ++f) {
                const int c = o.indices[f], d = o.indices[(f + 1) % m];
                // Edges match by vertex index in either direction, so two vertices at the same
                // position but with different indices do not connect their polygons. Every earlier
                // edge is compared, so the cost of building grows with the square of the mesh
                // size.
                if ((a == c && b == d) || (a == d && b == c)) {
                    // Each side stores the edge in its own corner order, which Portal relies on,
                    // together with ccw, to tell left from right.
                    poly.links.push_back({static_cast<int>(other), a, b});
                    o.links.push_back({self, c, d});
                }
            }
        }
    }
    m_polygons.push_back(std::move(poly));
    return self;
}

// Looks at x and z only, so a point far above or below still counts as inside; FindPolygon sorts
// out the height. p must be on the inner side of every edge, and the winding decides which sign
// that is.
bool NavMesh::Contains(const Polygon& poly, Vector3 p) const {
    const std::size_t n = poly.indices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 a = m_vertices[static_cast<std::size_t>(poly.indices[i])];
        const Vector3 b = m_vertices[static_cast<std::size_t>(poly.indices[(i + 1) % n])];
        // Edges belong to both sides, with a margin that scales with the edge.
        const float slack = 1e-5f * (1.0f + DistanceXZ(a, b));
        const float side = Cross(a, b, p);
        if (poly.ccw ? side < -slack : side > slack) return false;
    }
    return true;
}

float NavMesh::HeightAt(const Polygon& poly, Vector3 p) const {
    const Vector3 a = m_vertices[static_cast<std::size_t>(poly.indices[0])];
    const Vector3 b = m_vertices[static_cast<std::size_t>(poly.indices[1])];
    const Vector3 c = m_vertices[static_cast<std::size_t>(poly.indices[2])];
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    // The first three corners may lie on one straight edge and then define no usable plane, so the
    // average corner height is used.
    if (std::fabs(normal.y) < 1e-6f) return poly.centre.y;
    // Solves the plane equation for y; the winding cancels out of the quotient. With corners (0,
    // 0, 0), (4, 0, 0), (4, 2, 4) the normal is (0, -16, 8), so at z = 2 the height is -(8 * 2) /
    // -16 = 1.
    return a.y - (normal.x * (p.x - a.x) + normal.z * (p.z - a.z)) / normal.y;
}

// Among polygons that pass the mask and lie above or below p, the one nearest in height wins, so a
// point on a bridge gets the bridge and not the ground beneath. On a tie the lower index stays.
// Returns -1 if none fits, but sets no limit on the height gap.
int NavMesh::FindPolygon(Vector3 p, std::uint32_t areaMask) const {
    int best = -1;
    float bestGap = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < m_polygons.size(); ++i) {
        const Polygon& poly = m_polygons[i];
        if (!Admits(poly, areaMask) || !Contains(poly, p)) continue;
        const float gap = std::fabs(HeightAt(poly, p) - p.y);
        if (gap < bestGap) {
            bestGap = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A* over polygons. A polygon is reached at the middle of the edge it was entered by, which
// makes the cost an estimate of the true length; the funnel straightens the result after.
std::vector<int> NavMesh::FindCorridor(int start, int goal, Vector3 from, Vector3 to, std::uint32_t mask) const {
    const std::size_t n = m_polygons.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> parent(n, -1);
    std::vector<Vector3> entry(n);
    std::vector<bool> closed(n, false);
    using Item = std::pair<float, int>;
    // std::greater puts the smallest estimate on top; the default order would expand the worst
    // candidate first.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;

    // start and goal must be valid indices, which CalculatePath checks beforehand.
    cost[static_cast<std::size_t>(start)] = 0.0f;
    entry[static_cast<std::size_t>(start)] = from;
    open.push({DistanceXZ(from, to), start});
    while (!open.empty()) {
        const int cur = open.top().second;
        open.pop();
        const auto ci = static_cast<std::size_t>(cur);
        // The queue cannot lower an existing entry, so a cheaper route is pushed as a second one.
        // The cheaper copy comes out first and later copies are skipped here.
        if (closed[ci]) continue;
        closed[ci] = true;
        if (cur == goal) break;
        for (const Link& link : m_polygons[ci].links) {
            const auto ni = static_cast<std::size_t>(link.neighbour);
            if (closed[ni] || !Admits(m_polygons[ni], mask)) continue;
            const Vector3 mid = (m_vertices[static_cast<std::size_t>(link.a)] + m_vertices[static_cast<std::size_t>(link.b)]) * 0.5f;
            // The cost so far plus the straight line to this edge's middle. The remaining distance
            // is added just for the queue order and must not be stored in cost.
            const float g = cost[ci] + DistanceXZ(entry[ci], mid);
            if (g >= cost[ni]) continue;
            cost[ni] = g;
            parent[ni] = cur;
            entry[ni] = mid;
            open.push({g + DistanceXZ(mid, to), link.neighbour});
        }
    }
    // The queue ran dry without reaching the goal, so no admitted chain connects the two polygons.
    if (!closed[static_cast<std::size_t>(goal)]) return {};
    std::vector<int> corridor;
    // Only start keeps a parent of -1, as it is closed before any neighbour is looked at, so the
    // walk back ends there. With start equal to goal the corridor is that single polygon.
    for (int p = goal; p != -1; p = parent[static_cast<std::size_t>(p)]) corridor.push_back(p);
    std::reverse(corridor.begin(), corridor.end());
    return corridor;
}

// The shared edge of two neighbours as left and right post, for someone walking from `from`
// into `to`.
void NavMesh::Portal(int from, int to, Vector3& left, Vector3& right) const {
    const Polygon& poly = m_polygons[static_cast<std::size_t>(from)];
    for (const Link& link : poly.links) {
        if (link.neighbour != to) continue;
        const Vector3 a = m_vertices[static_cast<std::size_t>(link.a)];
        const Vector3 b = m_vertices[static_cast<std::size_t>(link.b)];
        // The polygon's inside lies left of a -> b when it winds counter-clockwise; walking
        // out across that edge puts b on the left hand.
        left = poly.ccw ? b : a;
        right = poly.ccw ? a : b;
        return;
    }
}

// Returns false when either end has no admitted polygon or no chain joins them. On success the
// path has at least two corners, beginning with from and ending with to. Corners mark bends on the
// ground plane only, so a straight run over a slope gets no corner where the height changes.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::uint32_t areaMask, NavMeshPath& path) const {
    path.Clear();
    const int start = FindPolygon(from, areaMask);
    const int goal = FindPolygon(to, areaMask);
    if (start < 0 || goal < 0) return false;
    const std::vector<int> corridor = FindCorridor(start, goal, from, to, areaMask);
    if (corridor.empty()) return false;

    struct Posts {
        Vector3 left, right;
    };
    std::vector<Posts> portals;
    // Both ends become portals of zero width, so the loop handles the last leg to the target like
    // any other edge.
    portals.push_back({from, from});
    for (std::size_t i = 0; i + 1 < corridor.size(); ++i) {
        Posts p;
        Portal(corridor[i], corridor[i + 1], p.left, p.right);
        portals.push_back(p);
    }
    portals.push_back({to, to});

    // The funnel: keep the narrowest wedge from the apex through the posts seen so far; when
    // one side would cross the other, the post it crosses is a corner and the new apex.
    std::vector<Vector3>& corners = path.corners;
    corners.push_back(from);
    Vector3 apex = from, left = from, right = from;
    std::size_t apexAt = 0, leftAt = 0, rightAt = 0;
    // Collapses the wedge onto the corner and records the portal it came from. The duplicate test
    // covers a post shared by several portals, which can become the apex more than once.
    auto newApex = [&](Vector3 corner, std::size_t at) {
        apex = left = right = corner;
        apexAt = leftAt = rightAt = at;
        if (!Same(corners.back(), corner)) corners.push_back(corner);
    };
    for (std::size_t i = 1; i < portals.size(); ++i) {
        const Vector3 l = portals[i].left, r = portals[i].right;
        // True when r lies on or left of the current right side, which narrows the wedge. A post
        // that would widen it is ignored.
        if (Cross(apex, right, r) >= 0.0f) {
            if (Same(apex, right) || Cross(apex, left, r) < 0.0f) {
                right = r;
                rightAt = i;
            } else {
                newApex(left, leftAt);
                // The loop's increment then resumes at the portal after the corner's own, since
                // portals already passed must be measured again from the new apex.
                i = apexAt;
                continue;
            }
        }
        if (Cross(apex, left, l) <= 0.0f) {
            // In (x, z), take apex (0, 0), left (-1, 1) and right (1, 1). A next left post of (3,
            // 2) narrows the left side, but its cross product with the right side is 1 * 2 - 1 * 3
            // = -1, so it has passed the right post and (1, 1) becomes a corner.
            if (Same(apex, left) || Cross(apex, right, l) > 0.0f) {
                left = l;
                leftAt = i;
            } else {
                newApex(right, rightAt);
                i = apexAt;
                continue;
            }
        }
    }
    // The target itself always ends the path, even when it is the start.
    if (corners.size() == 1 || !Same(corners.back(), to)) corners.push_back(to);
    else corners.back() = to;
    path.found = true;
    return true;
}

// Any failure drops the whole mesh and returns nullopt, with a reason in error if the caller
// passed one; on success error is left untouched. Empty lists are accepted and give a mesh on
// which no point can be found.
std::optional<NavMesh> NavMesh::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<NavMesh> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The final false turns off parse exceptions; malformed text comes back as a discarded value,
    // tested on the next line.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    const auto vs = doc.find("vertices");
    const auto ps = doc.find("polygons");
    if (vs == doc.end() || !vs->is_array()) return fail("\"vertices\" must be a list");
    if (ps == doc.end() || !ps->is_array()) return fail("\"polygons\" must be a list");

    NavMesh mesh;
    // All vertices are added before any polygon, since polygon indices are checked against the
    // vertex count.
    for (const auto& v : *vs) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return fail("vertex " + std::to_string(mesh.vertexCount()) + " must be [x, y, z]");
        mesh.AddVertex({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    for (const auto& p : *ps) {
        const std::string which = "polygon " + std::to_string(mesh.polygonCount());
        // A polygon may be a plain index list, or an object with "indices" and an optional "area"
        // that defaults to 0; list points at the indices in both forms.
        const nlohmann::json* list = &p;
        int area = 0;
        if (p.is_object()) {
            const auto idx = p.find("indices");
            if (idx == p.end()) return fail(which + " has no \"indices\"");
            list = &*idx;
            if (const auto a = p.find("area"); a != p.end()) {
                if (!a->is_number_integer()) return fail(which + ": \"area\" must be a whole number");
                const auto value = a->get<long long>();
                if (value < 0 || value > kMaxArea) return fail(which + ": \"area\" must be 0..31");
                area = static_cast<int>(value);
            }
        }
        if (!list->is_array()) return fail(which + " must be a list of vertex indices");
        std::vector<int> indices;
        for (const auto& i : *list) {
            if (!i.is_number_integer()) return fail(which + " must be a list of vertex indices");
            // Read as long long so that the range is checked before narrowing; a huge number could
            // otherwise wrap into a valid index.
            const auto value = i.get<long long>();
            if (value < 0 || value >= static_cast<long long>(mesh.vertexCount()))
                return fail(which + " uses a vertex that does not exist");
            indices.push_back(static_cast<int>(value));
        }
        if (mesh.AddPolygon(indices, area) < 0) return fail(which + " is not a convex polygon of distinct vertices");
    }
    return mesh;
}

// Returns null both when the text cannot be loaded and when it does not parse. The reason is not
// kept, so use FromJson directly where a message is needed.
std::shared_ptr<NavMesh> NavMesh::LoadResource(const std::string& path) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return nullptr;
    std::optional<NavMesh> mesh = FromJson(*text);
    return mesh ? std::make_shared<NavMesh>(std::move(*mesh)) : nullptr;
}

// Passing null clears the current mesh. The slot shares ownership, so the previous mesh lives on
// while others still hold it.
void NavMesh::SetCurrent(std::shared_ptr<const NavMesh> mesh) {
    CurrentSlot() = std::move(mesh);
}

// The reference is to the slot itself and shows whatever SetCurrent stores later; copy the pointer
// to keep one particular mesh alive.
const std::shared_ptr<const NavMesh>& NavMesh::current() {
    return CurrentSlot();
}

bool NavMesh::CalculatePathOnCurrent(Vector3 from, Vector3 to, std::uint32_t areaMask, NavMeshPath& path) {
    // Cleared here as well because CalculatePath is not reached when no mesh is set, and the
    // result is then false.
    path.Clear();
    const auto& mesh = CurrentSlot();
    return mesh && mesh->CalculatePath(from, to, areaMask, path);
}

}  // namespace engine
