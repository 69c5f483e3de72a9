#include "Mesh.h"

#include <cmath>
#include <memory>

#include "../core/Mathf.h"

namespace bloom {

void Mesh::SetAllColors(Color c) { colors.assign(vertices.size(), c); }

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    min = max = Vec3::Zero();
    if (vertices.empty()) return;
    min = max = vertices.front();
    for (Vec3 v : vertices) {
        min = Vec3::Min(min, v);
        max = Vec3::Max(max, v);
    }
}

namespace {

constexpr int kSegments = 24;  // around the y axis, on the shared primitives
constexpr int kRings = 16;     // pole to pole on a sphere, likewise

// Builds meshes from flat faces and from profiles turned about the y axis.
class Builder {
public:
    Builder(Mesh& m, int segments) : m_(m), segments_(segments) {}

    uint32_t Vertex(Vec3 p, Vec3 n) {
        m_.vertices.push_back(p);
        m_.normals.push_back(n.Normalized());
        return uint32_t(m_.vertices.size() - 1);
    }

    // Adds the triangle wound to face along its vertex normals; a triangle of
    // no area (at a pole or a tip) is left out.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = m_.vertices[a], pb = m_.vertices[b], pc = m_.vertices[c];
        const Vec3 face = Vec3::Cross(pb - pa, pc - pa);
        if (face.SqrMagnitude() < 1e-12f) return;
        const Vec3 n = m_.normals[a] + m_.normals[b] + m_.normals[c];
        if (Vec3::Dot(face, n) < 0) std::swap(b, c);
        m_.triangles.insert(m_.triangles.end(), {a, b, c});
    }

    // A unit square facing `n`, centred at `centre`.
    void Face(Vec3 centre, Vec3 n) {
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
        const Vec3 side = Vec3::Cross(u, n).Normalized() * 0.5f;
        const Vec3 up = Vec3::Cross(n, side).Normalized() * 0.5f;
        uint32_t a = Vertex(centre - side - up, n), b = Vertex(centre + side - up, n);
        uint32_t c = Vertex(centre + side + up, n), d = Vertex(centre - side + up, n);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A point of a profile: distance from the axis, height, and the normal's
    // outward and upward parts.
    struct Profile {
        float r, y, nr, ny;
    };
    // Turns a strip of profile points about the y axis into bands of quads.
    void Lathe(std::initializer_list<Profile> strip) { Lathe(std::vector<Profile>(strip)); }
    void Lathe(const std::vector<Profile>& strip) {
        const uint32_t first = uint32_t(m_.vertices.size());
        for (const Profile& p : strip)
            for (int j = 0; j <= segments_; ++j) {
                const float phi = 2.0f * Mathf::PI * float(j) / float(segments_);
                const float c = std::cos(phi), s = std::sin(phi);
                Vertex({p.r * c, p.y, p.r * s}, {p.nr * c, p.ny, p.nr * s});
            }
        const uint32_t row = uint32_t(segments_) + 1;
        for (uint32_t i = 0; i + 1 < strip.size(); ++i)
            for (uint32_t j = 0; j < uint32_t(segments_); ++j) {
                const uint32_t a = first + i * row + j, b = a + row, c = b + 1, d = a + 1;
                Triangle(a, b, c);
                Triangle(a, c, d);
            }
    }

private:
    Mesh& m_;
    int segments_;
};

// Profile points of a sphere of `radius` cut into `rings` from pole to pole,
// from ring `fromRing` to `toRing` (0 the top pole), raised by `lift`.
void SphereRows(std::vector<Builder::Profile>& out, float radius, int rings, int fromRing, int toRing, float lift) {
    for (int i = fromRing; i <= toRing; ++i) {
        const float theta = Mathf::PI * float(i) / float(rings);
        const float s = std::sin(theta), c = std::cos(theta);
        out.push_back({radius * s, radius * c + lift, s, c});
    }
}

struct Cached {
    Primitive shape;
    bool gradient;
    Color bottom, top;
    Mesh mesh;
};

const Mesh& FindOrMake(Primitive p, bool gradient, Color bottom, Color top) {
    static std::vector<std::unique_ptr<Cached>> cache;
    for (auto& c : cache)
        if (c->shape == p && c->gradient == gradient && (!gradient || (c->bottom == bottom && c->top == top)))
            return c->mesh;
    Mesh m = gradient ? Primitives::Make(p, bottom, top) : Primitives::Make(p);
    cache.push_back(std::make_unique<Cached>(Cached{p, gradient, bottom, top, std::move(m)}));
    return cache.back()->mesh;
}

}  // namespace

namespace Primitives {

bool Parse(std::string_view name, Primitive& out) {
    static constexpr std::string_view names[] = {"Cube", "Sphere", "Cylinder", "Cone", "Capsule", "Plane", "Quad"};
    for (int i = 0; i < int(std::size(names)); ++i)
        if (names[i] == name) {
            out = Primitive(i);
            return true;
        }
    return false;
}

Mesh Make(Primitive p) { return Make(p, kSegments, kRings); }

Mesh Make(Primitive p, int segments, int rings) {
    Mesh m;
    Builder b(m, segments);
    const float n = std::sqrt(1.25f);  // slope normal of a cone of height 1 and radius 0.5
    std::vector<Builder::Profile> rows;
    switch (p) {
        case Primitive::Cube:
            for (Vec3 dir : {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()})
                b.Face(dir * 0.5f, dir);
            break;
        case Primitive::Plane:
            b.Face(Vec3::Zero(), Vec3::Up());
            break;
        case Primitive::Quad:
            b.Face(Vec3::Zero(), Vec3::Back());
            break;
        case Primitive::Sphere:
            SphereRows(rows, 0.5f, rings, 0, rings, 0);
            b.Lathe(rows);
            break;
        case Primitive::Capsule:
            // Two half spheres of radius 0.25 pushed 0.25 apart; the band
            // between their equators is the straight body.
            SphereRows(rows, 0.25f, rings, 0, rings / 2, 0.25f);
            SphereRows(rows, 0.25f, rings, rings / 2, rings, -0.25f);
            b.Lathe(rows);
            break;
        case Primitive::Cylinder:
            b.Lathe({{0, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}});
            b.Lathe({{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}});
            b.Lathe({{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}});
            break;
        case Primitive::Cone:
            b.Lathe({{0, 0.5f, 1 / n, 0.5f / n}, {0.5f, -0.5f, 1 / n, 0.5f / n}});
            b.Lathe({{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}});
            break;
    }
    return m;
}

Mesh Make(Primitive p, Color bottom, Color top) {
    Mesh m = Make(p);
    ApplyGradient(m, bottom, top);
    return m;
}

void ApplyGradient(Mesh& m, Color bottom, Color top) {
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    const float span = hi.y - lo.y;
    m.colors.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i)
        m.colors[i] = Color::Lerp(bottom, top, span > 0 ? (m.vertices[i].y - lo.y) / span : 0.0f);
}

const Mesh& Shared(Primitive p) { return FindOrMake(p, false, {}, {}); }

const Mesh& Shared(Primitive p, Color bottom, Color top) { return FindOrMake(p, true, bottom, top); }

}  // namespace Primitives

}  // namespace bloom
