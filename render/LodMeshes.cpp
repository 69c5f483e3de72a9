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
constexpr Level kLevels[] = {{12, 6, 4}, {30, 10, 7}, {90, 16, 10}};

// Flat-ended shapes show their facets on the rim at any size, and are cheap anyway.
bool Round(Primitive p) { return p == Primitive::Sphere || p == Primitive::Capsule; }

}  // namespace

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
    auto m = std::make_unique<Mesh>(Primitives::Make(shape, kLevels[level].segments, kLevels[level].rings));
    if (!plain) Primitives::ApplyGradient(*m, r.gradientBottom, r.gradientTop);
    cache_.push_back({shape, r.gradientBottom, r.gradientTop, level, std::move(m)});
    return cache_.back().mesh.get();
}

}  // namespace bloom::render
