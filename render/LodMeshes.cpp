#include "LodMeshes.h"

#include <iterator>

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

}  // namespace

const Mesh* LodMeshes::For(const MeshRenderer& r, const Mesh* mesh, float pixels, float across) {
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
