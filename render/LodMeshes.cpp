#include "LodMeshes.h"

#include <cmath>
#include <iterator>

#include "engine/core/Mathf.h"
#include "engine/fx/MeshRenderer.h"

namespace bloom::render {

namespace {

// Below its size on screen (pixels) each coarser level takes over.
struct Level {
    float pixels;
    int segments, rings;
};
constexpr Level kLevels[] = {{12, 6, 4}, {30, 10, 7}, {90, 16, 10}};

struct Profile {
    float r, y, nr, ny;  // distance from the axis, height, outward and upward normal parts
};

void Lathe(Mesh& m, const std::vector<Profile>& strip, int segments) {
    const uint32_t first = uint32_t(m.vertices.size());
    for (const Profile& p : strip)
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * float(j) / float(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            m.vertices.push_back({p.r * c, p.y, p.r * s});
            m.normals.push_back(Vec3{p.nr * c, p.ny, p.nr * s}.Normalized());
        }
    const uint32_t row = uint32_t(segments) + 1;
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = m.vertices[a], pb = m.vertices[b], pc = m.vertices[c];
        const Vec3 face = Vec3::Cross(pb - pa, pc - pa);
        if (face.SqrMagnitude() < 1e-12f) return;
        // Wound to face along the vertex normals, as the primitives are.
        if (Vec3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    };
    for (uint32_t i = 0; i + 1 < strip.size(); ++i)
        for (uint32_t j = 0; j < uint32_t(segments); ++j) {
            const uint32_t a = first + i * row + j, b = a + row, c = b + 1, d = a + 1;
            triangle(a, b, c);
            triangle(a, c, d);
        }
}

void SphereRows(std::vector<Profile>& out, float radius, int rings, int from, int to, float lift) {
    for (int i = from; i <= to; ++i) {
        const float theta = Mathf::PI * float(i) / float(rings);
        const float s = std::sin(theta), c = std::cos(theta);
        out.push_back({radius * s, radius * c + lift, s, c});
    }
}

void Gradient(Mesh& m, Color bottom, Color top) {
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    const float span = hi.y - lo.y;
    m.colors.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i)
        m.colors[i] = Color::Lerp(bottom, top, span > 0 ? (m.vertices[i].y - lo.y) / span : 0.0f);
}

// Flat-ended shapes show their facets on the rim at any size, and are cheap anyway.
bool Round(Primitive p) { return p == Primitive::Sphere || p == Primitive::Capsule; }

}  // namespace

Mesh MakeRound(Primitive p, int segments, int rings) {
    Mesh m;
    std::vector<Profile> rows;
    switch (p) {
        case Primitive::Sphere:
            SphereRows(rows, 0.5f, rings, 0, rings, 0);
            Lathe(m, rows, segments);
            break;
        case Primitive::Capsule:
            SphereRows(rows, 0.25f, rings, 0, rings / 2, 0.25f);
            SphereRows(rows, 0.25f, rings, rings / 2, rings, -0.25f);
            Lathe(m, rows, segments);
            break;
        default:
            return Primitives::Make(p);
    }
    return m;
}

const Mesh* LodMeshes::For(const MeshRenderer& r, const Mesh* mesh, float pixels) {
    int level = 0;
    while (level < int(std::size(kLevels)) && pixels >= kLevels[level].pixels) ++level;
    if (level == int(std::size(kLevels))) return mesh;
    Primitive shape;
    if (!Primitives::Parse(r.meshName, shape) || !Round(shape)) return mesh;
    const bool plain = r.gradientBottom == Color::White() && r.gradientTop == Color::White();
    // Only the untouched shared primitive has a coarse twin.
    if (mesh != (plain ? &Primitives::Shared(shape) : &Primitives::Shared(shape, r.gradientBottom, r.gradientTop)))
        return mesh;
    for (const Entry& e : cache_)
        if (e.shape == shape && e.level == level && e.bottom == r.gradientBottom && e.top == r.gradientTop)
            return e.mesh.get();
    auto m = std::make_unique<Mesh>(MakeRound(shape, kLevels[level].segments, kLevels[level].rings));
    if (!plain) Gradient(*m, r.gradientBottom, r.gradientTop);
    cache_.push_back({shape, r.gradientBottom, r.gradientTop, level, std::move(m)});
    return cache_.back().mesh.get();
}

}  // namespace bloom::render
