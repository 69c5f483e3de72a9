#include "engine/fx/MeshMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Mathf.h"
#include "engine/fx/MeshRenderer.h"

using namespace bloom;

namespace {

// Positions rounded so that the vertices of one place weld together.
using Key = std::tuple<long, long, long>;
Key KeyOf(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Every edge between two places is used by exactly two triangles, once each way round.
bool Closed(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Key a = KeyOf(m.vertices[m.triangles[t + e]]), b = KeyOf(m.vertices[m.triangles[t + (e + 1) % 3]]);
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    return !edges.empty();
}

// The enclosed volume: positive when the triangles face out.
float Volume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
        v += Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;
    }
    return float(v);
}

// Unit normals on the front side of every triangle they belong to.
void ExpectNormalsOut(const Mesh& m, const char* what) {
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << what;
    for (Vec3 n : m.normals) ASSERT_NEAR(n.Magnitude(), 1, 1e-3f) << what;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        const Vec3 face = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]).Normalized();
        for (uint32_t i : {a, b, c}) ASSERT_GT(Vec3::Dot(face, m.normals[i]), 0.0f) << what << " triangle " << t / 3;
    }
}

// A heart: concave at the top, pointed at the bottom.
std::vector<Vec2> Heart() {
    std::vector<Vec2> out;
    for (int i = 0; i < 40; ++i) {
        const float t = 2 * Mathf::PI * float(i) / 40;
        const float s = std::sin(t);
        out.push_back({16 * s * s * s / 16,
                       (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 16});
    }
    return out;
}

}  // namespace

TEST(MeshMaker, ShapesAreClosedWithNormalsOutTheirVolumeAndWithinTheirBudget) {
    const float pi = Mathf::PI;
    // A can of radius 0.5 and height 1 (a 24-sided prism), a tube of radius 0.1 and
    // length 2 with round ends, a heart plate, and boxes with and without rounding.
    const std::vector<Vec2> can = {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}};
    const std::vector<Vec3> line = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    const std::vector<float> thin = {0.1f};
    const float prism = 24 * 0.5f * 0.25f * std::sin(2 * pi / 24);
    struct Case {
        const char* what;
        Mesh mesh;
        float volume, tolerance;
        int maxVertices;
    };
    const std::vector<Vec2> heart = Heart();
    Case cases[] = {
        {"lathe", MeshMaker::Lathe(can, 24), prism, 0.002f, 24 * 6},
        {"sweep", MeshMaker::Sweep(line, thin, 16), pi * 0.01f * 2 + 4.0f / 3 * pi * 0.001f, 0.1f, 16 * 12},
        {"extrude", MeshMaker::Extrude(heart, 0.2f), 0, 0, 40 * 6},
        {"box", MeshMaker::RoundedBox({1, 2, 3}, 0, 3), 6, 1e-4f, 6 * 64},
        {"rounded box", MeshMaker::RoundedBox({1, 1, 1}, 0.5f, 6), 4.0f / 3 * pi * 0.125f, 0.03f, 6 * 196},
    };
    for (const Case& c : cases) {
        ExpectNormalsOut(c.mesh, c.what);
        EXPECT_TRUE(Closed(c.mesh)) << c.what;
        EXPECT_GT(Volume(c.mesh), 0) << c.what;
        if (c.tolerance > 0) {
            EXPECT_NEAR(Volume(c.mesh), c.volume, c.volume * c.tolerance) << c.what;
        }
        EXPECT_LE(c.mesh.vertexCount(), c.maxVertices) << c.what;
    }
    // The heart's plate: its outline's area (it runs clockwise) times its depth.
    float area = 0;
    for (size_t i = 0; i < heart.size(); ++i) {
        const Vec2 a = heart[i], b = heart[(i + 1) % heart.size()];
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    EXPECT_NEAR(Volume(cases[2].mesh), std::fabs(area) * 0.2f, 1e-3f);
}

TEST(MeshMaker, CurvesAreSmoothAndSharpCornersKeepTheirCrease) {
    // A dome on a can: its side meets the flat bottom at a right angle, and the dome rounds on smoothly.
    std::vector<Vec2> profile = {{0, 1}};
    for (int k = 1; k <= 6; ++k) {
        const float a = 0.5f * Mathf::PI * float(k) / 6;
        profile.push_back({0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    profile.push_back({0.5f, 0});
    profile.push_back({0, 0});
    const Mesh m = MeshMaker::Lathe(profile, 12);
    int atRim = 0, flatBelow = 0;
    for (int i = 0; i < m.vertexCount(); ++i) {
        const Vec3 p = m.vertices[size_t(i)], n = m.normals[size_t(i)];
        if (std::fabs(p.y) < 1e-5f && std::fabs(Vec2{p.x, p.z}.Magnitude() - 0.5f) < 1e-4f) {
            ++atRim;
            // Either the side's normal (level) or the bottom's (straight down), never between.
            EXPECT_TRUE(std::fabs(n.y) < 1e-4f || n.y < -0.9999f) << n.y;
            flatBelow += n.y < -0.9999f;
        }
        if (p.y > 0.5f) {
            // On the dome the normal is the direction from its centre.
            const Vec3 radial = (p - Vec3{0, 0.5f, 0}).Normalized();
            EXPECT_GT(Vec3::Dot(n, radial), 0.97f) << p.y;
        }
    }
    EXPECT_EQ(atRim, 24);
    EXPECT_EQ(flatBelow, 12);

    // Smoothing again from the faces keeps a rounded box's normals and a plain box's creases.
    Mesh rounded = MeshMaker::RoundedBox({1, 1, 1}, 0.3f, 4);
    Mesh smoothed = rounded;
    MeshMaker::SmoothNormals(smoothed);
    for (size_t i = 0; i < rounded.normals.size(); ++i)
        EXPECT_GT(Vec3::Dot(rounded.normals[i], smoothed.normals[i]), 0.95f);
    Mesh cube = Primitives::Make(Primitive::Cube);
    const std::vector<Vec3> faces = cube.normals;
    MeshMaker::SmoothNormals(cube);
    for (size_t i = 0; i < faces.size(); ++i) EXPECT_GT(Vec3::Dot(faces[i], cube.normals[i]), 0.9999f);
}

TEST(MeshMaker, RecipesFromDataAreSharedAndBadOnesMakeNothing) {
    MeshShape vase;
    vase.kind = MeshShape::Kind::Lathe;
    vase.points = {{0, 1}, {0.3f, 1}, {0.2f, 0.5f}, {0.4f, 0}, {0, 0}};
    vase.colors = {Color::White(), Color{1, 0, 0, 1}};
    const Mesh* a = MeshMaker::Shared(vase);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->triangleCount(), 0);
    // Colours follow the profile; the last one holds on below.
    ASSERT_EQ(a->colors.size(), a->vertices.size());
    EXPECT_EQ(a->colors.back(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(MeshMaker::Shared(vase), a);
    EXPECT_NE(MeshMaker::Shared(vase, Color{0, 0, 1, 1}, Color::White()), a);
    MeshShape other = vase;
    other.segments = 8;
    EXPECT_NE(MeshMaker::Shared(other), a);

    // A renderer naming the recipe draws the shared mesh, and a changed recipe is looked up again.
    MeshRenderer r;
    r.meshName = "Cube";
    r.shape = vase;
    EXPECT_EQ(r.mesh(), a);
    r.shape.segments = 8;
    EXPECT_EQ(r.mesh(), MeshMaker::Shared(other));
    r.shape.kind = MeshShape::Kind::None;
    EXPECT_EQ(r.mesh(), &Primitives::Shared(Primitive::Cube));

    // Too few points, a flat outline, a path that goes nowhere: empty meshes, no crash.
    const std::vector<Vec2> one = {{1, 1}}, flat = {{0, 0}, {1, 0}, {2, 0}};
    const std::vector<Vec3> still = {{1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(MeshMaker::Lathe(one, 8).vertexCount(), 0);
    EXPECT_EQ(MeshMaker::Extrude(flat, 1).vertexCount(), 0);
    EXPECT_EQ(MeshMaker::Sweep(still, {}, 8).vertexCount(), 0);
    EXPECT_EQ(MeshMaker::Make(MeshShape{}).vertexCount(), 0);
    // Huge detail is held to its bound; a rounding larger than the box makes a ball of it.
    const std::vector<Vec2> line = {{0, 1}, {1, 0}};
    EXPECT_EQ(MeshMaker::Lathe(line, 100000).vertexCount(), 2 * MeshMaker::kMaxSegments);
    Vec3 lo, hi;
    MeshMaker::RoundedBox({1, 1, 1}, 5, 4).Bounds(lo, hi);
    EXPECT_NEAR(hi.x, 0.5f, 1e-5f);
    EXPECT_NEAR(lo.y, -0.5f, 1e-5f);
}
