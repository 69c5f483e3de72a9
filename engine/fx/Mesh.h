// A triangle mesh: positions, unit normals and colours per vertex, and
// triangles as index triples. Triangles wind so that Cross(b - a, c - a)
// points out of the front face (along the vertex normals).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "../core/Color.h"
#include "../core/Vec3.h"

namespace bloom {

class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;        // one per vertex
    std::vector<Color> colors;        // one per vertex, or empty (the renderer then uses white)
    std::vector<uint32_t> triangles;  // three indices per triangle

    int vertexCount() const { return int(vertices.size()); }
    int triangleCount() const { return int(triangles.size() / 3); }
    // Gives every vertex the colour `c` (making the colour list when it is empty).
    void SetAllColors(Color c);
    // The smallest box holding every vertex (zero size for an empty mesh).
    void Bounds(Vec3& min, Vec3& max) const;
};

// The built-in shapes, each centred on the origin and fitting a unit box:
// Cube (1 × 1 × 1), Sphere (diameter 1), Cylinder and Cone (diameter 1,
// height 1, the cone's tip up), Capsule (height 1, diameter 0.5), Plane (1 × 1
// on the xz plane facing up) and Quad (1 × 1 on the xy plane facing -z, towards
// a camera looking along +z).
enum class Primitive { Cube, Sphere, Cylinder, Cone, Capsule, Plane, Quad };

namespace Primitives {
// The primitive scene data names ("Cube", "Sphere", …); false for any other name.
bool Parse(std::string_view name, Primitive& out);
// A fresh mesh of the shape; with a gradient its vertex colours run from
// `bottom` at its lowest point to `top` at its highest, else it has none.
Mesh Make(Primitive p);
Mesh Make(Primitive p, Color bottom, Color top);
// The shape with `segments` around its y axis and, on the sphere and the
// capsule, `rings` from pole to pole (Make uses 24 and 16): coarser copies
// for shapes drawn small.
Mesh Make(Primitive p, int segments, int rings);
// Sets vertex colours running from `bottom` at the lowest point to `top` at the highest.
void ApplyGradient(Mesh& m, Color bottom, Color top);
// The one shared copy of a shape (with that gradient), made on first use and
// kept for the whole run. Never modify it: copy it first.
const Mesh& Shared(Primitive p);
const Mesh& Shared(Primitive p, Color bottom, Color top);
}  // namespace Primitives

}  // namespace bloom
