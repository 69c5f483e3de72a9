// Coarser copies of the round primitives (spheres and capsules by their size
// on screen, cylinders and cones by their width) and of the made shapes that
// turn round an axis (lathes by their width, tubes by theirs) for renderers
// drawn small: the same shape and vertex colours with fewer facets, so a
// field of flowers or a hand full of bouquets costs a fraction of its triangles.
// Meshes edited or set from code are always drawn as they are.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/fx/Mesh.h"

namespace bloom {
class MeshRenderer;
}

namespace bloom::render {

class LodMeshes {
public:
    // What to draw for `r`, whose mesh is `mesh`, covering about `pixels` of
    // the picture's height at its largest and `across` pixels across its own
    // y axis, with `perUnit` pixels to one of its own units along its most
    // stretched axis: a coarser copy of its shared primitive or made shape
    // when it is small, else `mesh` itself.
    const Mesh* For(const MeshRenderer& r, const Mesh* mesh, float pixels, float across, float perUnit);

private:
    const Mesh* ForShape(const MeshRenderer& r, const Mesh* mesh, float across, float perUnit);
    // A made shape's coarser copy: the shared mesh of its recipe with fewer segments.
    struct Made {
        const Mesh* from;
        int segments;
        const Mesh* mesh;
    };
    std::vector<Made> made_;
    struct Entry {
        Primitive shape;
        Color bottom, top;
        int level;
        std::unique_ptr<Mesh> mesh;
    };
    std::vector<Entry> cache_;
};

}  // namespace bloom::render
