// Shapes built from a few numbers, for models that read as what they are
// rather than as boxes and balls: a profile turned about an axis (a skirt, a
// vase, a flower head), a tube swept along a path (arms, fingers, stems,
// ribbons), a flat outline given depth (a heart, a sun, a lightning sign), and
// boxes with rounded edges. Every shape has unit normals pointing out and
// triangles wound as Mesh.h says; curved surfaces are smooth, sharp corners
// (a turn of more than kCreaseDegrees) keep their crease.
//
// MeshShape is the same recipe as scene data: a mesh renderer that names one
// draws the shared mesh made from it (see MeshMaker::Shared).
#pragma once
#include <span>
#include <vector>

#include "../core/Color.h"
#include "../core/Vec2.h"
#include "../core/Vec3.h"
#include "../scene/ObjectStorage.h"
#include "Mesh.h"

namespace bloom {

class FieldVisitor;

struct MeshShape {
    // Every renderer built from scene data gets its own copy of its recipe,
    // thousands at a scene load: the lists live in object storage, with the
    // renderers, rather than on the heap.
    template <class T>
    using List = std::vector<T, ObjectStorage::Allocator<T>>;
    enum class Kind { None, Lathe, Sweep, Extrude, RoundedBox };
    Kind kind = Kind::None;
    // Lathe: (distance from the y axis, height) from the top down.
    // Extrude: the outline in the xy plane, either way round.
    List<Vec2> points;
    List<Vec3> path;     // Sweep: the tube's centre line
    List<float> radii;   // Sweep: the radius at each path point (the last one holds on)
    List<Color> colors;  // Lathe: per profile point, Sweep: per path point (optional)
    Vec3 size{1, 1, 1};         // RoundedBox: its full size
    float radius = 0.1f;        // RoundedBox: the rounding of its edges
    float depth = 0.2f;         // Extrude: along z, centred on z = 0
    int segments = 16;          // around a lathe or a tube; steps round a box's edge (a quarter of it)

    MeshShape() = default;
    // Renderers copy their recipes by the thousand, and most recipes have every
    // list empty: an empty list is left as made instead of copied. (A new
    // member must be copied here too.)
    MeshShape(const MeshShape& from)
        : kind(from.kind), size(from.size), radius(from.radius), depth(from.depth), segments(from.segments) {
        CopyList(points, from.points);
        CopyList(path, from.path);
        CopyList(radii, from.radii);
        CopyList(colors, from.colors);
    }
    MeshShape(MeshShape&&) = default;
    MeshShape& operator=(const MeshShape&) = default;
    MeshShape& operator=(MeshShape&&) = default;

    bool operator==(const MeshShape&) const = default;
    void Fields(FieldVisitor& v);

private:
    template <class T>
    static void CopyList(List<T>& to, const List<T>& from) {
        if (!from.empty()) to = from;
    }
};

namespace MeshMaker {

inline constexpr float kCreaseDegrees = 50;
// Detail is kept within these bounds so that no recipe makes a huge mesh.
inline constexpr int kMinSegments = 3, kMaxSegments = 48;

Mesh Lathe(std::span<const Vec2> profile, int segments, std::span<const Color> colors = {});
// A tube with round ends (a quarter circle of `segments / 4` steps each).
Mesh Sweep(std::span<const Vec3> path, std::span<const float> radii, int segments, std::span<const Color> colors = {});
Mesh Extrude(std::span<const Vec2> outline, float depth);
Mesh RoundedBox(Vec3 size, float radius, int steps);
// Normals from the faces, shared by every vertex at one position (the seams
// of a shape close smoothly); corners sharper than kCreaseDegrees keep theirs.
void SmoothNormals(Mesh& m);

// What a recipe makes (an empty mesh when it has too few points).
Mesh Make(const MeshShape& shape);
// The one shared mesh of a recipe (with vertex colours from `bottom` at its
// lowest point to `top` at its highest unless both are white), made on first
// use and kept for the whole run (never modify it: copy it first); none for a
// recipe of Kind::None.
const Mesh* Shared(const MeshShape& shape, Color bottom = Color::White(), Color top = Color::White());

// A shared mesh with what it was made from.
struct Made {
    MeshShape shape;
    Color bottom, top;
    Mesh mesh;
    bool IsFor(const MeshShape& s, Color b, Color t) const { return bottom == b && top == t && shape == s; }
};
// As Shared, with its recipe: one who keeps it can tell when a recipe it
// holds has changed since, without keeping a copy of it. Kept for the whole run.
const Made* SharedMade(const MeshShape& shape, Color bottom = Color::White(), Color top = Color::White());

}  // namespace MeshMaker

}  // namespace bloom
