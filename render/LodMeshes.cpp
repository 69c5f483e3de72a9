#include "LodMeshes.h"

#include <algorithm>
#include <iterator>

#include "engine/fx/MeshMaker.h"
#include "engine/fx/MeshRenderer.h"

namespace bloom::render {

namespace {

// Below its size on screen (pixels) each coarser level takes over.
struct Level {
    float pixels;
    int segments, rings;
};
// Each level keeps its facets within about three quarters of a pixel of the
// true outline at the largest size it is drawn (the gap between a circle of r
// pixels and its polygon of n sides is r (1 - cos(pi / n))).
constexpr Level kRoundLevels[] = {{6, 4, 4}, {12, 6, 4}, {20, 8, 6}, {30, 10, 7}, {50, 12, 8}, {90, 16, 10}};
// Flat-ended shapes show their facets on the rim of their ends, so only thin
// ones (a stem a few pixels wide) get coarser, by how wide they are.
constexpr Level kLathedLevels[] = {{8, 6, 0}, {20, 12, 0}};

// The segments round an axis that keep a circle `pixels` across as true as the round levels do.
int SegmentsAcross(float pixels) {
    for (const Level& l : kRoundLevels)
        if (pixels < l.pixels) return l.segments;
    return MeshMaker::kMaxSegments;
}

}  // namespace

const Mesh* LodMeshes::ForShape(const MeshRenderer& r, const Mesh* mesh, float across, float perUnit) {
    const MeshShape& shape = r.shape;
    float width = across;  // a lathe: as wide as it stands
    if (shape.kind == MeshShape::Kind::Sweep) {
        // A tube: its widest cross-section (a path with no radii has the default one).
        float radius = shape.radii.empty() ? 0.1f : 0;
        for (float rad : shape.radii) radius = std::max(radius, rad);
        width = 2 * radius * perUnit;
    } else if (shape.kind != MeshShape::Kind::Lathe) {
        return mesh;
    }
    const int segments = SegmentsAcross(width);
    if (segments >= shape.segments) return mesh;
    for (const Made& m : made_)
        if (m.from == mesh && m.segments == segments) return m.mesh;
    // Only the untouched shared mesh of the recipe has a coarse twin.
    if (mesh != MeshMaker::Shared(shape, r.gradientBottom, r.gradientTop)) return mesh;
    MeshShape coarse = shape;
    coarse.segments = segments;
    made_.push_back({mesh, segments, MeshMaker::Shared(coarse, r.gradientBottom, r.gradientTop)});
    return made_.back().mesh;
}

const Mesh* LodMeshes::For(const MeshRenderer& r, const Mesh* mesh, float pixels, float across, float perUnit) {
    if (r.shape.kind != MeshShape::Kind::None) return ForShape(r, mesh, across, perUnit);
    Primitive shape;
    if (!Primitives::Parse(r.meshName, shape)) return mesh;
    const bool round = shape == Primitive::Sphere || shape == Primitive::Capsule;
    const bool lathed = shape == Primitive::Cylinder || shape == Primitive::Cone;
    if (!round && !lathed) return mesh;
    const Level* levels = round ? kRoundLevels : kLathedLevels;
    const int count = round ? int(std::size(kRoundLevels)) : int(std::size(kLathedLevels));
    const float size = round ? pixels : across;
    int level = 0;
    while (level < count && size >= levels[level].pixels) ++level;
    if (level == count) return mesh;
    const bool plain = r.gradientBottom == Color::White() && r.gradientTop == Color::White();
    // Only the untouched shared primitive has a coarse twin.
    if (mesh != (plain ? &Primitives::Shared(shape) : &Primitives::Shared(shape, r.gradientBottom, r.gradientTop)))
        return mesh;
    for (const Entry& e : cache_)
        if (e.shape == shape && e.level == level && e.bottom == r.gradientBottom && e.top == r.gradientTop)
            return e.mesh.get();
    auto m = std::make_unique<Mesh>(Primitives::Make(shape, levels[level].segments, levels[level].rings));
    if (!plain) Primitives::ApplyGradient(*m, r.gradientBottom, r.gradientTop);
    cache_.push_back({shape, r.gradientBottom, r.gradientTop, level, std::move(m)});
    return cache_.back().mesh.get();
}

}  // namespace bloom::render
