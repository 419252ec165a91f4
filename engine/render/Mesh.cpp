/*
 * Builds triangle meshes, either from given vertices and indices or as ready-made shapes. Every
 * shape fills plain vertex and index lists and ends in Mesh::Create, which drops unusable
 * triangles and turns the rest to agree with their normals, so the builders need correct normals
 * but not a consistent winding. Cylinder, sphere and capsule only describe a profile, which lathe
 * revolves. Primitive keeps one shared mesh per type.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Atomic, so meshes made on different threads still get different ids. Counting starts at 1, so no
// mesh gets 0 unless the counter wraps.
std::atomic<std::uint64_t> g_nextMeshId{1};

// A point of a profile turned around the y axis: distance from the axis, height, and the
// normal's outward and upward parts.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

// Revolves a profile (listed from the top down) into a closed surface of revolution. Points that
// repeat a position with another normal make hard edges; the zero-area strip between them is
// dropped by Mesh::Create.
std::shared_ptr<const Mesh> lathe(std::string name, const std::vector<ProfilePoint>& profile, int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Texture v runs along the profile's length, u around the axis.
    std::vector<float> along(profile.size(), 0.0f);
    // Running length of the profile. A cylinder of radius 1 and height 2 gives 0, 1, 1, 3, 3, 4,
    // so v is 0, 0.25, 0.25, 0.75, 0.75, 1.
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
    // The profile needs at least one point for back(). One without length uses 1 to avoid dividing
    // by zero.
    const float length = along.back() > 0.0f ? along.back() : 1.0f;
    const auto ringSize = std::uint32_t(segments + 1);  // the seam repeats so u can reach 1
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int s = 0; s <= segments; ++s) {
            const float angle = float(s) / float(segments) * 2.0f * Mathf::PI;
            const float cx = std::cos(angle), cz = std::sin(angle);
            vertices.push_back({{p.radius * cx, p.y, p.radius * cz},
                                Vector3{p.normalOut * cx, p.normalUp, p.normalOut * cz}.normalized(),
                                {float(s) / float(segments), along[i] / length}});
        }
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            // Corners of one cell: a and b on this ring, c and d below them on the next. With 4
            // segments a ring has 5 vertices, so ring 1, segment 2 gives 7, 8, 12 and 13. At a
            // pole one of the two triangles has no area and is dropped by Create.
            const std::uint32_t a = i * ringSize + s, b = a + 1, c = a + ringSize, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    return Mesh::Create(std::move(name), std::move(vertices), std::move(indices));
}

// Quarter-circle points of a hemisphere from its pole to its equator, shifted along y.
void addHemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, int steps, bool top) {
    for (int i = 0; i <= steps; ++i) {
        // The lower half runs backwards, from equator to pole, so a top half followed by a bottom
        // half reads from the top down as lathe expects. With 2 steps the angles are 0, 45, 90
        // degrees for the top and 90, 45, 0 for the bottom. Steps must be at least 1.
        const float t = float(top ? i : steps - i) / float(steps) * 0.5f * Mathf::PI;  // 0 at the pole
        const float s = std::sin(t), c = std::cos(t);
        out.push_back({radius * s, centreY + (top ? radius * c : -radius * c), s, top ? c : -c});
    }
}

}  // namespace

// Ignores case, spaces, hyphens and underscores, so "Rounded-Box" is looked up as "roundedbox". A
// name not in the table gives nullopt.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    std::string key;
    for (char ch : name)
        if (ch != '_' && ch != '-' && ch != ' ') key += char(std::tolower(static_cast<unsigned char>(ch)));
    static const std::map<std::string, PrimitiveType, std::less<>> kNames = {
        {"box", PrimitiveType::Box},           {"cube", PrimitiveType::Box},
        {"plane", PrimitiveType::Plane},       {"quad", PrimitiveType::Quad},
        {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere},
        {"capsule", PrimitiveType::Capsule},   {"roundedbox", PrimitiveType::RoundedBox},
        {"roundedcube", PrimitiveType::RoundedBox}};
    const auto it = kNames.find(key);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

Mesh::Mesh(Token, std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : m_name(std::move(name)), m_vertices(std::move(vertices)), m_indices(std::move(indices)), m_id(g_nextMeshId++) {
    // Bounds start at the first vertex, not at zero, or a mesh away from the origin would have its
    // box stretched to reach it. A mesh without vertices gets an empty box at the origin. Vertices
    // that no triangle uses still count.
    m_min = m_max = m_vertices.empty() ? Vector3::zero() : m_vertices.front().position;
    for (const MeshVertex& v : m_vertices) {
        m_min = Vector3::Min(m_min, v.position);
        m_max = Vector3::Max(m_max, v.position);
    }
}

std::shared_ptr<const Mesh> Mesh::Create(std::string name, std::vector<MeshVertex> vertices,
                                         std::vector<std::uint32_t> indices) {
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    // One or two indices left over at the end are ignored: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // An index past the vertices would read outside the GPU buffer; such a triangle is dropped.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        // Points to the side the current winding faces, and its length is twice the triangle's
        // area.
        const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
        const float scale = std::max({(pb - pa).sqrMagnitude(), (pc - pa).sqrMagnitude(), 1e-20f});
        // Both sides grow with the fourth power of the edge length, so the test judges shape, not
        // size. With two edges of length 1 from a, the triangle goes when the sine of the angle
        // between them is at most 0.00001.
        if (face.sqrMagnitude() <= scale * scale * 1e-10f) continue;
        const Vector3 normals = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // Swapping two corners reverses the winding. When the normals cancel out or lie in the
        // triangle's plane the product is 0 and the given order stays.
        if (Vector3::Dot(face, normals) < 0.0f) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    return std::make_shared<const Mesh>(Token{}, std::move(name), std::move(vertices), std::move(kept));
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 7> cache;
    // The enum's value is the index, so a new type needs a larger array as well as its own case.
    // The shapes are built with their default arguments on first request, and later calls share
    // the same mesh.
    auto& slot = cache[std::size_t(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Box: slot = Box(); break;
        case PrimitiveType::Plane: slot = Plane(); break;
        case PrimitiveType::Quad: slot = Quad(); break;
        case PrimitiveType::Cylinder: slot = Cylinder(); break;
        case PrimitiveType::Sphere: slot = Sphere(); break;
        case PrimitiveType::Capsule: slot = Capsule(); break;
        case PrimitiveType::RoundedBox: slot = RoundedBox(); break;
    }
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Each face: its normal and two axes spanning it (u across, v up the texture).
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3::right(), Vector3::forward(), Vector3::up()},
        {Vector3::left(), Vector3::back(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()},
        {Vector3::down(), Vector3::right(), Vector3::back()},
        {Vector3::forward(), Vector3::left(), Vector3::up()},
        {Vector3::back(), Vector3::right(), Vector3::up()},
    }};
    for (const auto& [n, u, v] : faces) {
        // Faces share no vertices, since each needs its own normal at the corners: 24 vertices and
        // 12 triangles in all.
        const auto base = std::uint32_t(vertices.size());
        // Scaling by the half size moves each face out to its own distance. For size (2, 4, 6) the
        // right face has its centre at (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0).
        const Vector3 centre = Vector3::Scale(n, h);
        const Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
        vertices.push_back({centre - du - dv, n, {0, 1}});
        vertices.push_back({centre + du - dv, n, {1, 1}});
        vertices.push_back({centre + du + dv, n, {1, 0}});
        vertices.push_back({centre - du + dv, n, {0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Create("Box", std::move(vertices), std::move(indices));
}

std::shared_ptr<const Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    // At least one cell, as n is divided by below.
    subdivisions = std::max(subdivisions, 1);
    const auto n = std::uint32_t(subdivisions);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t j = 0; j <= n; ++j)
        for (std::uint32_t i = 0; i <= n; ++i) {
            const float u = float(i) / float(n), v = float(j) / float(n);
            // Centred on the origin. Texture v is flipped, so the far edge (+z) gets 0, like the
            // top of a box's side.
            vertices.push_back({{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vector3::up(), {u, 1.0f - v}});
        }
    for (std::uint32_t j = 0; j < n; ++j)
        for (std::uint32_t i = 0; i < n; ++i) {
            // A row holds n + 1 vertices. With n = 2, the cell at i = 1, j = 1 has corners 4, 5, 7
            // and 8.
            const std::uint32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return Create("Plane", std::move(vertices), std::move(indices));
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    // Faces -z, towards a viewer who looks along +z.
    const Vector3 n = Vector3::back();
    std::vector<MeshVertex> vertices = {{{-0.5f, -0.5f, 0}, n, {0, 1}},
                                        {{0.5f, -0.5f, 0}, n, {1, 1}},
                                        {{0.5f, 0.5f, 0}, n, {1, 0}},
                                        {{-0.5f, 0.5f, 0}, n, {0, 0}}};
    return Create("Quad", std::move(vertices), {0, 1, 2, 0, 2, 3});
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Each rim is listed twice, once with the cap's normal and once with the side's, which keeps
    // the edge hard. The first and last points lie on the axis and close the caps.
    return lathe("Cylinder",
                 {{0, h, 0, 1}, {radius, h, 0, 1}, {radius, h, 1, 0}, {radius, -h, 1, 0}, {radius, -h, 0, -1},
                  {0, -h, 0, -1}},
                 segments);
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    // With a single ring both profile points would lie on the axis and there would be no surface;
    // two give a pole, an equator and a pole.
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = float(i) / float(rings) * Mathf::PI;
        profile.push_back({radius * std::sin(t), radius * std::cos(t), std::sin(t), std::cos(t)});
    }
    return lathe("Sphere", profile, segments);
}

// Height includes the round ends: radius 0.5 and height 2 put their centres at +0.5 and -0.5. A
// height below the diameter gives a plain sphere. The straight side needs no points of its own,
// since lathe joins the two equators. Rings are split between the halves, so an odd count loses
// one.
std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    const int steps = std::max(rings / 2, 1);
    const float offset = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    addHemisphere(profile, radius, offset, steps, true);
    addHemisphere(profile, radius, -offset, steps, false);
    return lathe("Capsule", profile, segments);
}

std::shared_ptr<const Mesh> Mesh::RoundedBox(Vector3 size, float radius, int segments) {
    const Vector3 h = size * 0.5f;
    // A radius above the smallest half size would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    const Vector3 inner = h - Vector3::one() * radius;
    // Grid coordinates along one face axis: the rounded band, then the flat middle as one span.
    auto steps = [&](float half) {
        std::vector<float> t;
        // For half 1, radius 0.25 and 2 segments the values are -1, -0.875, -0.75, 0.75, 0.875, 1.
        // The gap in the middle is flat and needs no more points.
        for (int i = 0; i <= segments; ++i) t.push_back(-half + radius * float(i) / float(segments));
        for (int i = 0; i <= segments; ++i) t.push_back(half - radius + radius * float(i) / float(segments));
        return t;
    };
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const std::array<std::array<int, 3>, 3> axes = {{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}};  // normal, u, v
    for (const auto& [na, ua, va] : axes)
        for (float side : {1.0f, -1.0f}) {
            const std::vector<float> us = steps(h[ua]), vs = steps(h[va]);
            // Each of the six faces gets its own grid. Where two meet, their points are pulled to
            // the same place with the same normal, so a rounded edge shows no seam.
            const auto base = std::uint32_t(vertices.size());
            const auto cols = std::uint32_t(us.size());
            for (std::size_t j = 0; j < vs.size(); ++j)
                for (std::size_t i = 0; i < us.size(); ++i) {
                    Vector3 p;
                    p[na] = side * h[na];
                    p[ua] = us[i];
                    p[va] = vs[j];
                    // Pull each point onto the rounded surface: the nearest point of the inner box plus
                    // the radius along the way out from it.
                    const Vector3 q = Vector3::Max(Vector3::Min(p, inner), -inner);
                    // For size 2 on each axis and radius 0.25, the grid point (1, 1, 0.75) has its
                    // nearest inner point at (0.75, 0.75, 0.75), a normal of about (0.707, 0.707,
                    // 0), and ends up near (0.927, 0.927, 0.75).
                    Vector3 n = (p - q).normalized();
                    // With radius 0 the point already lies on the inner box and there is no way
                    // out to measure, so the face's own normal is used and the edges come out
                    // hard.
                    if (n.sqrMagnitude() == 0.0f) n[na] = side;
                    // Taken from the point before it is pulled in, so the texture still spans the
                    // whole face from 0 to 1.
                    const Vector3 uv = Vector3::Scale(p + h, Vector3{1 / size.x, 1 / size.y, 1 / size.z});
                    vertices.push_back({q + n * radius, n, {uv[ua], 1.0f - uv[va]}});
                }
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < cols; ++i) {
                    // The corners are numbered as in lathe, offset by the vertices of the faces
                    // before. With radius 0 the bands have no width, and Create drops their
                    // triangles.
                    const std::uint32_t a = base + j * cols + i, b = a + 1, c = a + cols, d = c + 1;
                    indices.insert(indices.end(), {a, b, c, b, d, c});
                }
        }
    return Create("RoundedBox", std::move(vertices), std::move(indices));
}

}  // namespace engine
