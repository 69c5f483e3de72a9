/*
 * Builds meshes from short descriptions: a profile turned about the y axis, a tube along a path,
 * an outline given depth, or a box with rounded edges. Make picks the builder by kind, and
 * SharedMade keeps each result for the whole run. Lathe and Sweep reduce their input to a list of
 * rings that Rings joins, while Extrude and RoundedBox place their own vertices. All four add
 * faces through AddTriangle, which reads vertex normals, so vertices must go in with their normals
 * before the triangles that use them. Outlines, profiles and paths with too few distinct points
 * give an empty mesh.
 */
#include "MeshMaker.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "../core/Mathf.h"
#include "../data/FieldVisitor.h"

namespace bloom {

// Some fields serve several kinds: points is the profile of a Lathe and the outline of an Extrude,
// and segments counts vertices round a Lathe or Sweep but steps per rounded edge on a RoundedBox.
void MeshShape::Fields(FieldVisitor& v) {
    v.Enum("kind", kind, {"None", "Lathe", "Sweep", "Extrude", "RoundedBox"});
    v.Field("points", points);
    v.Field("path", path);
    v.Field("radii", radii);
    v.Field("colors", colors);
    v.Field("size", size);
    v.Field("radius", radius);
    v.Field("depth", depth);
    v.Field("segments", segments);
}

namespace MeshMaker {

namespace {

// Unit normals whose dot product falls below this meet at a crease and are kept apart; a limit of
// 60 degrees, say, would give 0.5.
const float kCreaseCos = std::cos(kCreaseDegrees * Mathf::Deg2Rad);

float Sq(Vec2 v) { return Vec2::Dot(v, v); }
float Sq(Vec3 v) { return v.SqrMagnitude(); }

int Detail(int segments) { return std::clamp(segments, kMinSegments, kMaxSegments); }

// Callers may pass a normal of any length. Within one mesh, pass a colour for every vertex or for
// none, or the colour list no longer matches the vertices.
uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, const Color* c) {
    m.vertices.push_back(p);
    m.normals.push_back(n.Normalized());
    if (c) m.colors.push_back(*c);
    return uint32_t(m.vertices.size() - 1);
}

// Adds the triangle wound to face along its vertex normals; one of no area is left out.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = m.vertices[a], pb = m.vertices[b], pc = m.vertices[c];
    const Vec3 face = Vec3::Cross(pb - pa, pc - pa);
    // Rings relies on this at a pole: where a ring has radius 0 its vertices coincide, so one
    // triangle of each quad collapses and is dropped while the other closes the tip.
    if (face.SqrMagnitude() < 1e-14f) return;
    if (Vec3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// One ring of a tube: its centre, the two axes across it, its radius, and its
// surface normal as parts along the ring's spoke (out) and along its axis.
struct Ring {
    // The axes u, v and axis are expected to be perpendicular unit vectors; radius scales only the
    // position, never the normal.
    Vec3 centre, u, v, axis;
    float radius;
    float out, along;
    Color color;
};

// Rings joined in order into bands of quads; `segments` vertices round each.
// A ring at the same place as the one before starts a crease: the two are not joined.
void Rings(Mesh& m, const std::vector<Ring>& rings, int segments, bool colored) {
    const uint32_t row = uint32_t(segments);
    const uint32_t first = uint32_t(m.vertices.size());
    for (const Ring& r : rings)
        for (int j = 0; j < segments; ++j) {
            const float phi = 2.0f * Mathf::PI * float(j) / float(segments);
            const Vec3 spoke = r.u * std::cos(phi) + r.v * std::sin(phi);
            AddVertex(m, r.centre + spoke * r.radius, spoke * r.out + r.axis * r.along, colored ? &r.color : nullptr);
        }
    for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
        const Ring &a = rings[i], &b = rings[i + 1];
        // Both centre and radius must match: two rings with one centre but different radii form a
        // flat disc or annulus, which still needs its band.
        if (Sq(a.centre - b.centre) < 1e-12f && std::fabs(a.radius - b.radius) < 1e-6f) continue;
        for (uint32_t j = 0; j < row; ++j) {
            // The last vertex joins back to the first instead of to a duplicate at the seam: with
            // 8 segments, j = 7 gives k = 0.
            const uint32_t k = (j + 1) % row;
            const uint32_t p = first + i * row + j, q = p + row, p1 = first + i * row + k, q1 = p1 + row;
            AddTriangle(m, p, q, q1);
            AddTriangle(m, p, q1, p1);
        }
    }
}

// The points of an outline with repeats dropped.
std::vector<Vec2> Distinct(std::span<const Vec2> in) {
    std::vector<Vec2> out;
    // Only neighbours are compared, so an outline that ends where it began keeps both points;
    // Extrude removes that one itself.
    for (Vec2 p : in)
        if (out.empty() || Sq(p - out.back()) > 1e-12f) out.push_back(p);
    return out;
}

Color ColorAt(std::span<const Color> colors, size_t i) {
    // A list shorter than the points repeats its last colour: with two colours, points 1, 2 and 3
    // all get the second.
    return colors.empty() ? Color::White() : colors[std::min(i, colors.size() - 1)];
}

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping of a simple polygon wound counter-clockwise: index triples into it.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& p) {
    // The list left holds the corners not yet cut off. Each ear removes one, so a simple polygon
    // of 5 points gives two ears and the last three corners, 3 triangles in all.
    std::vector<uint32_t> left(p.size()), out;
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    auto inside = [](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
        // The strict tests mean that a point exactly on an edge or corner does not block the ear.
        return Cross2(b - a, q - a) > 0 && Cross2(c - b, q - b) > 0 && Cross2(a - c, q - c) > 0;
    };
    while (left.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < left.size() && !cut; ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const Vec2 a = p[ia], b = p[ib], c = p[ic];
            // This also passes over a corner on a straight line, where the cross product is 0 and
            // the ear would have no area.
            if (Cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
            bool blocked = false;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && inside(p[k], a, b, c)) blocked = true;
            if (blocked) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + long(i));
            cut = true;
        }
        if (!cut) break;  // not simple: keep what was cut
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace

Mesh Lathe(std::span<const Vec2> profileIn, int segments, std::span<const Color> colors) {
    Mesh m;
    // Colours follow the points as given, so keep their index with the distinct points.
    std::vector<Vec2> p;
    std::vector<Color> c;
    for (size_t i = 0; i < profileIn.size(); ++i)
        if (p.empty() || Sq(profileIn[i] - p.back()) > 1e-12f) {
            // Points left of the axis are moved onto it, since a negative radius would turn the
            // ring inside out.
            p.push_back({std::max(profileIn[i].x, 0.0f), profileIn[i].y});
            c.push_back(ColorAt(colors, i));
        }
    if (p.size() < 2) return m;
    const int n = Detail(segments);
    // The normal of each piece of the profile: its direction turned towards +r
    // when the profile runs down.
    std::vector<Vec2> normal(p.size() - 1);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Vec2 d = (p[i + 1] - p[i]).Normalized();
        // Running down, direction (0, -1) gives (1, 0), away from the axis; running outwards, (1,
        // 0) gives (0, 1), up. A profile listed from bottom to top therefore gets a surface that
        // faces the axis.
        normal[i] = {-d.y, d.x};
    }
    std::vector<Ring> rings;
    auto add = [&](size_t i, Vec2 nrm) {
        // On the axis the surface faces straight up or down.
        if (p[i].x < 1e-6f) nrm = {0, nrm.y >= 0 ? 1.0f : -1.0f};
        nrm = nrm.Normalized();
        rings.push_back({{0, p[i].y, 0}, Vec3::Right(), Vec3::Forward(), Vec3::Up(), p[i].x, nrm.x, nrm.y, c[i]});
    };
    for (size_t i = 0; i < p.size(); ++i) {
        if (i == 0 || i + 1 == p.size()) {
            add(i, normal[i == 0 ? 0 : i - 1]);
        } else if (Vec2::Dot(normal[i - 1], normal[i]) < kCreaseCos) {
            // Two rings at one place, each with the normal of its own piece, keep the edge hard,
            // and Rings leaves the pair unjoined. A can outlined by 4 points with two right-angled
            // rims becomes 6 rings and 3 bands, given a crease limit below 90 degrees.
            add(i, normal[i - 1]);
            add(i, normal[i]);
        } else {
            // The sum needs no halving, because add normalizes it.
            add(i, normal[i - 1] + normal[i]);
        }
    }
    // Without input colours the mesh's colour list stays empty, although the rings carry white.
    Rings(m, rings, n, !colors.empty());
    return m;
}

Mesh Sweep(std::span<const Vec3> pathIn, std::span<const float> radii, int segments, std::span<const Color> colors) {
    Mesh m;
    std::vector<Vec3> p;
    std::vector<float> r;
    std::vector<Color> c;
    for (size_t i = 0; i < pathIn.size(); ++i)
        if (p.empty() || Sq(pathIn[i] - p.back()) > 1e-12f) {
            p.push_back(pathIn[i]);
            // Radii are looked up by the index in the path as given, so dropping a repeated point
            // does not shift the later ones. A short list repeats its last radius, and an empty
            // one means 0.1 throughout.
            r.push_back(radii.empty() ? 0.1f : std::max(radii[std::min(i, radii.size() - 1)], 0.0f));
            c.push_back(ColorAt(colors, i));
        }
    if (p.size() < 2) return m;
    const int n = Detail(segments);
    const size_t count = p.size();
    std::vector<Vec3> tangent(count);
    for (size_t i = 0; i < count; ++i)
        tangent[i] = (p[std::min(i + 1, count - 1)] - p[i == 0 ? 0 : i - 1]).Normalized();
    // A frame carried along the path without twisting.
    Vec3 side = Vec3::Cross(tangent[0], std::fabs(tangent[0].y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
    std::vector<Ring> body;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 t = tangent[i];
        // Taking the previous side and removing its part along the new tangent turns the frame
        // only as far as the path bends. Choosing a fresh side at each point could make
        // neighbouring rings start at different angles and twist the bands.
        side = (side - t * Vec3::Dot(side, t)).Normalized();
        const Vec3 other = Vec3::Cross(t, side);
        // A tube that widens along the path leans its normals back.
        const size_t a = i == 0 ? 0 : i - 1, b = std::min(i + 1, count - 1);
        // The change of radius is measured between the same neighbours as the tangent. Growing
        // from 0.1 to 0.2 over a length of 1 gives 0.1, so the normal is the spoke minus a tenth
        // of the axis.
        const float slope = (r[b] - r[a]) / std::max((p[b] - p[a]).Magnitude(), 1e-6f);
        body.push_back({p[i], side, other, t, r[i], 1, -slope, c[i]});
    }
    // Round ends: a quarter circle of rings closing to a point.
    const int steps = std::max(2, n / 4);
    auto cap = [&](const Ring& end, float dir) {
        std::vector<Ring> out;
        for (int k = 1; k <= steps; ++k) {
            const float th = 0.5f * Mathf::PI * float(k) / float(steps);
            Ring ring = end;
            // The caps reach past the path by the radius at each end. An end of radius 0 puts all
            // its cap rings in one place, and Rings then skips them.
            ring.centre = end.centre + end.axis * (dir * end.radius * std::sin(th));
            ring.radius = end.radius * std::cos(th);
            ring.out = std::cos(th);
            ring.along = dir * std::sin(th);
            out.push_back(ring);
        }
        return out;
    };
    std::vector<Ring> rings = cap(body.front(), -1);
    // The start cap is made from the body outwards, but the rings must run in one order from pole
    // to pole.
    std::reverse(rings.begin(), rings.end());
    rings.insert(rings.end(), body.begin(), body.end());
    for (const Ring& ring : cap(body.back(), 1)) rings.push_back(ring);
    Rings(m, rings, n, !colors.empty());
    return m;
}

Mesh Extrude(std::span<const Vec2> outlineIn, float depth) {
    Mesh m;
    std::vector<Vec2> p = Distinct(outlineIn);
    if (p.size() > 1 && Sq(p.front() - p.back()) < 1e-12f) p.pop_back();
    if (p.size() < 3) return m;
    float area = 0;
    // This sums to twice the signed area, positive when counter-clockwise. Both Triangulate and
    // the wall normals below depend on that direction, hence the reversal.
    for (size_t i = 0; i < p.size(); ++i) area += Cross2(p[i], p[(i + 1) % p.size()]);
    if (std::fabs(area) < 1e-10f) return m;
    if (area < 0) std::reverse(p.begin(), p.end());
    const float h = std::max(depth, 1e-4f) * 0.5f;
    const std::vector<uint32_t> cap = Triangulate(p);
    for (float z : {-h, h}) {
        // Each cap has its own vertices, as its normals differ from those of the walls. The same
        // index triples serve both ends, because AddTriangle turns them to face along the normal.
        const uint32_t first = uint32_t(m.vertices.size());
        for (Vec2 q : p) AddVertex(m, {q.x, q.y, z}, {0, 0, z < 0 ? -1.0f : 1.0f}, nullptr);
        for (size_t t = 0; t + 2 < cap.size(); t += 3)
            AddTriangle(m, first + cap[t], first + cap[t + 1], first + cap[t + 2]);
    }
    // The walls: each edge faces out (to its right, the outline running counter-clockwise).
    const size_t count = p.size();
    std::vector<Vec2> normal(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 d = (p[(i + 1) % count] - p[i]).Normalized();
        // On a counter-clockwise square the bottom edge runs along (1, 0) and gets (0, -1), which
        // points outwards.
        normal[i] = {d.y, -d.x};
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count;
        // A corner's normal is shared by its two edges unless it is sharp.
        auto at = [&](size_t corner, size_t edge) {
            // Entry k of normal belongs to the edge from corner k to k + 1, so a corner lies
            // between entries corner - 1 and corner, wrapping at 0.
            const Vec2 before = normal[(corner + count - 1) % count], after = normal[corner];
            const Vec2 n = Vec2::Dot(before, after) < kCreaseCos ? normal[edge] : before + after;
            return Vec3{n.x, n.y, 0};
        };
        const Vec3 ni = at(i, i), nj = at(j, i);
        // Every edge adds its own four vertices, even at smooth corners, where the equal normals
        // hide the seam. A square has 8 cap and 16 wall vertices.
        const uint32_t a = AddVertex(m, {p[i].x, p[i].y, -h}, ni, nullptr);
        const uint32_t b = AddVertex(m, {p[i].x, p[i].y, h}, ni, nullptr);
        const uint32_t c = AddVertex(m, {p[j].x, p[j].y, h}, nj, nullptr);
        const uint32_t d = AddVertex(m, {p[j].x, p[j].y, -h}, nj, nullptr);
        AddTriangle(m, a, b, c);
        AddTriangle(m, a, c, d);
    }
    return m;
}

Mesh RoundedBox(Vec3 size, float radius, int steps) {
    Mesh m;
    const Vec3 half = Vec3::Max(size * 0.5f, Vec3{1e-4f, 1e-4f, 1e-4f});
    // The radius stops at the smallest half size, where that axis has no flat part left; a unit
    // cube with radius 0.5 becomes a sphere.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const int s = r > 0 ? std::clamp(steps, 1, 12) : 0;
    const Vec3 inner = half - Vec3{r, r, r};
    // Along each axis: the rounded edge at evenly turning angles, then the flat middle, then the far edge.
    auto coords = [&](float in) {
        std::vector<float> out;
        // The tangent spaces the points so that, once pushed onto the rounding, they stand at
        // equal angles. Each face covers 45 degrees of an edge and its neighbour the rest, so step
        // s gives exactly r.
        auto edge = [&](int k) { return s > 0 ? r * std::tan(0.25f * Mathf::PI * float(k) / float(s)) : 0.0f; };
        for (int k = s; k >= 0; --k) out.push_back(-in - edge(k));
        for (int k = 0; k <= s; ++k) out.push_back(in + edge(k));
        return out;
    };
    const std::vector<float> axis[3] = {coords(inner.x), coords(inner.y), coords(inner.z)};
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.0f, 1.0f}) {
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            const std::vector<float>&cb = axis[b], &cc = axis[c];
            const uint32_t first = uint32_t(m.vertices.size());
            for (float vb : cb)
                for (float vc : cc) {
                    Vec3 q;
                    q[a] = sign * half[a];
                    q[b] = vb;
                    q[c] = vc;
                    // The nearest point of the inner box is the centre of the rounding. For half
                    // size 1 and radius 0.5, q = (1, 1, 0) has core (0.5, 0.5, 0) and moves to
                    // about (0.85, 0.85, 0), where the neighbouring face arrives too.
                    const Vec3 core = Vec3::Min(Vec3::Max(q, inner * -1.0f), inner);
                    Vec3 n = q - core;
                    Vec3 face;
                    face[a] = sign;
                    // With radius 0 the point equals its core and has no direction of its own, so
                    // it takes that of the face.
                    n = n.SqrMagnitude() > 1e-12f ? n.Normalized() : face;
                    AddVertex(m, r > 0 ? core + n * r : q, r > 0 ? n : face, nullptr);
                }
            const uint32_t row = uint32_t(cc.size());
            for (uint32_t j = 0; j + 1 < cb.size(); ++j)
                for (uint32_t k = 0; k + 1 < row; ++k) {
                    const uint32_t p = first + j * row + k;
                    AddTriangle(m, p, p + row, p + row + 1);
                    AddTriangle(m, p, p + row + 1, p + 1);
                }
        }
    return m;
}

void SmoothNormals(Mesh& m) {
    const size_t count = m.vertices.size();
    // Each vertex's own normal from its faces, weighted by their area.
    std::vector<Vec3> own(count, Vec3::Zero());
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        const Vec3 face = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // The cross product is twice the triangle's area long, so adding it unscaled gives the
        // weighting. Its direction comes from the winding, which must already be right.
        own[a] += face, own[b] += face, own[c] += face;
    }
    for (Vec3& n : own) n = n.Normalized();
    // Vertices at one place in order of position, so that each finds its twins nearby.
    std::vector<uint32_t> order(count);
    for (uint32_t i = 0; i < count; ++i) order[i] = i;
    auto less = [&](uint32_t i, uint32_t j) {
        const Vec3 a = m.vertices[i], b = m.vertices[j];
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    std::sort(order.begin(), order.end(), less);
    m.normals.assign(count, Vec3::Up());
    for (size_t g = 0; g < count;) {
        size_t end = g + 1;
        while (end < count && (m.vertices[order[end]] - m.vertices[order[g]]).SqrMagnitude() < 1e-12f) ++end;
        for (size_t i = g; i < end; ++i) {
            // Each vertex sums only the twins within the crease angle of its own normal, itself
            // included. The three vertices at a cube's corner, with dot products of 0, thus keep
            // their separate normals when the limit is below 90 degrees.
            Vec3 sum = Vec3::Zero();
            for (size_t j = g; j < end; ++j)
                if (Vec3::Dot(own[order[i]], own[order[j]]) >= kCreaseCos) sum += own[order[j]];
            const Vec3 n = sum.Normalized();
            // A zero sum, as for a lone vertex that no triangle uses, falls back to up so that the
            // normal keeps unit length.
            m.normals[order[i]] = n.SqrMagnitude() > 0 ? n : Vec3::Up();
        }
        g = end;
    }
}

// Extrude and RoundedBox take no point colours, so their meshes come out with an empty colour
// list.
Mesh Make(const MeshShape& s) {
    Mesh m;
    switch (s.kind) {
        case MeshShape::Kind::None:
            break;
        case MeshShape::Kind::Lathe:
            m = Lathe(s.points, s.segments, s.colors);
            break;
        case MeshShape::Kind::Sweep:
            m = Sweep(s.path, s.radii, s.segments, s.colors);
            break;
        case MeshShape::Kind::Extrude:
            m = Extrude(s.points, s.depth);
            break;
        case MeshShape::Kind::RoundedBox:
            m = RoundedBox(s.size, s.radius, s.segments);
            break;
    }
    return m;
}

// Null comes back only for kind None; a shape with too few points yields a pointer to an empty
// mesh.
const Mesh* Shared(const MeshShape& shape, Color bottom, Color top) {
    const Made* m = SharedMade(shape, bottom, top);
    return m ? &m->mesh : nullptr;
}

const Made* SharedMade(const MeshShape& shape, Color bottom, Color top) {
    if (shape.kind == MeshShape::Kind::None) return nullptr;
    // Entries are held by pointer so that the addresses handed out stay valid when the list grows,
    // and none is removed.
    static std::vector<std::unique_ptr<Made>> made;
    for (const auto& e : made)
        if (e->IsFor(shape, bottom, top)) return e.get();
    Mesh m = Make(shape);
    // White at both ends means no gradient and keeps the shape's own colours; any other pair
    // replaces them. The gradient comes after Make because it is spread over the finished mesh's
    // height.
    if (bottom != Color::White() || top != Color::White()) Primitives::ApplyGradient(m, bottom, top);
    made.push_back(std::make_unique<Made>(Made{shape, bottom, top, std::move(m)}));
    return made.back().get();
}

}  // namespace MeshMaker

}  // namespace bloom
