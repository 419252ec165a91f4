// Primitive meshes and the matrices that place them, without any GPU.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlShader.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    const char* name;
    std::shared_ptr<const Mesh> (*make)();
    std::size_t vertices, indices;
    bool convex;  // every normal points away from the centre
    Vector3 size;
};

const PrimitiveCase kPrimitives[] = {
    {"box", [] { return Mesh::Box({1, 2, 3}); }, 24, 36, true, {1, 2, 3}},
    {"plane", [] { return Mesh::Plane(); }, 121, 600, false, {10, 0, 10}},
    {"quad", [] { return Mesh::Quad(); }, 4, 6, false, {1, 1, 0}},
    // Caps and sides share no vertices (hard edges), and the zero-area strips between are gone.
    {"cylinder", [] { return Mesh::Cylinder(); }, 6 * 17, 64 * 3, true, {1, 2, 1}},
    {"sphere", [] { return Mesh::Sphere(); }, 13 * 17, (2 * 16 + 10 * 32) * 3, true, {1, 1, 1}},
    {"capsule", [] { return Mesh::Capsule(); }, 14 * 17, (2 * 16 + 11 * 32) * 3, true, {1, 2, 1}},
    {"fine sphere", [] { return Mesh::Sphere(1, 24, 16); }, 17 * 25, (2 * 24 + 14 * 48) * 3, true, {2, 2, 2}},
    {"rounded box", [] { return Mesh::RoundedBox({2, 1, 1}, 0.2f, 4); }, 6 * 100, 6 * 162 * 3, true, {2, 1, 1}},
    {"sharp rounded box", [] { return Mesh::RoundedBox({1, 1, 1}, 0.0f); }, 6 * 36, 6 * 2 * 3, true, {1, 1, 1}},
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, CountsBoundsNormalsAndWinding) {
    const PrimitiveCase& c = GetParam();
    const auto mesh = c.make();
    EXPECT_EQ(mesh->vertices().size(), c.vertices);
    EXPECT_EQ(mesh->indices().size(), c.indices);
    EXPECT_EQ(mesh->boundsMax() - mesh->boundsMin(), c.size);
    EXPECT_EQ(mesh->boundsCenter(), Vector3::zero());
    for (const MeshVertex& v : mesh->vertices()) {
        ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
        if (c.convex) {
            ASSERT_GT(Vector3::Dot(v.normal, v.position), 0.0f) << "inward normal at " << v.position.x;
        }
        ASSERT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const MeshVertex &a = mesh->vertices()[idx[t]], &b = mesh->vertices()[idx[t + 1]],
                         &cc = mesh->vertices()[idx[t + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, cc.position - a.position);
        ASSERT_GT(face.magnitude(), 0.0f);
        // The winding is what culling trusts: it must agree with the shading normals.
        for (const MeshVertex* v : {&a, &b, &cc}) ASSERT_GT(Vector3::Dot(face, v->normal), 0.0f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Primitives, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(Mesh, CreateDropsBadTrianglesAndTurnsTheRestToTheirNormals) {
    const Vector3 n = Vector3::back();
    std::vector<MeshVertex> v = {{{0, 0, 0}, n, {}}, {{1, 0, 0}, n, {}}, {{0, 1, 0}, n, {}}, {{2, 0, 0}, n, {}}};
    // Counter-clockwise as seen from -z, a degenerate line, an index past the end, and a stray index.
    const auto mesh = Mesh::Create("t", v, {0, 1, 2, 0, 1, 3, 0, 1, 9, 2});
    ASSERT_EQ(mesh->indices().size(), 3u);
    const auto& i = mesh->indices();
    const Vector3 face = Vector3::Cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    EXPECT_GT(Vector3::Dot(face, n), 0.0f);
    EXPECT_NE(Mesh::Create("a", v, {})->id(), Mesh::Create("b", v, {})->id());
}

TEST(Mesh, PrimitiveNamesAndSharedUnitMeshes) {
    EXPECT_EQ(ParsePrimitiveType("Cube"), PrimitiveType::Box);
    EXPECT_EQ(ParsePrimitiveType("rounded_box"), PrimitiveType::RoundedBox);
    EXPECT_EQ(ParsePrimitiveType("Capsule"), PrimitiveType::Capsule);
    EXPECT_FALSE(ParsePrimitiveType("teapot"));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));
}

TEST(Matrix, PlacesPointsAsTransformsDo) {
    const Quaternion q = Quaternion::Euler(10, 70, -30);
    const Vector3 t{1, 2, 3}, s{2, 0.5f, 3}, p{0.3f, -1, 2};
    EXPECT_EQ(Matrix4x4::TRS(t, q, s).MultiplyPoint(p), q * Vector3::Scale(s, p) + t);
    // Looking through a camera at its own pose gives back the local point.
    const Matrix4x4 world = Matrix4x4::TRS(t, q, Vector3::one());
    EXPECT_EQ((Matrix4x4::View(t, q) * world).MultiplyPoint(p), p);

    const Matrix4x4 proj = Matrix4x4::Perspective(60, 2, 0.5f, 100);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    // Right and up in the left-handed camera frame stay right and up on screen (no mirror).
    EXPECT_GT(proj.MultiplyPoint({1, 0, 10}).x, 0.0f);
    EXPECT_GT(proj.MultiplyPoint({0, 1, 10}).y, 0.0f);
    // tan(30 deg) * depth is the top edge of a 60-degree view.
    EXPECT_NEAR(proj.MultiplyPoint({0, std::tan(Mathf::PI / 6) * 10, 10}).y, 1.0f, 1e-5f);
}

TEST(Matrix, NormalsStayPerpendicularUnderUnevenScale) {
    const Matrix4x4 m = Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 30, 0), {4, 1, 1});
    const auto n3 = m.normalMatrix();
    auto carry = [&](Vector3 n) {
        return Vector3{n3[0] * n.x + n3[3] * n.y + n3[6] * n.z, n3[1] * n.x + n3[4] * n.y + n3[7] * n.z,
                       n3[2] * n.x + n3[5] * n.y + n3[8] * n.z};
    };
    // A slanted surface: tangent (1, 1, 0), normal (1, -1, 0).
    const Vector3 tangent = m.MultiplyVector({1, 1, 0});
    const Vector3 normal = carry({1, -1, 0});
    EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-4f);
    // A mirror flips no normal inside out.
    const auto mirrored = Matrix4x4::Scale({-1, 1, 1}).normalMatrix();
    EXPECT_LT(mirrored[0], 0.0f);
}

TEST(Shaders, DesktopContextGetsTheCoreVersionLineOnly) {
    const std::string es = "#version 300 es\nprecision mediump float;\nvoid main() {}\n";
    EXPECT_EQ(gl::adaptShaderSource(es, true), es);
    EXPECT_EQ(gl::adaptShaderSource(es, false), "#version 330 core\nprecision mediump float;\nvoid main() {}\n");
}

}  // namespace
