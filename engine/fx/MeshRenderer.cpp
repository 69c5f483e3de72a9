/*
 * Picks the mesh to draw from several sources, tried in a fixed order by mesh(). SetMesh and
 * EditMesh fill the sources that come before the scene data. Shared meshes are only pointed to
 * here, never written.
 */
#include "MeshRenderer.h"

#include "../data/FieldVisitor.h"

namespace bloom {

MeshRenderer::MeshRenderer() = default;

// Leaves set_, made_ and own_ null, so the new renderer finds its mesh on first use; a new listed
// field must be added both here and in Fields.
MeshRenderer::MeshRenderer(const MeshRenderer& from, CopyListed)
    : meshName(from.meshName),
      shape(from.shape),
      gradientBottom(from.gradientBottom),
      gradientTop(from.gradientTop),
      material(from.material),
      castShadow(from.castShadow),
      outline(from.outline) {}
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Fields(FieldVisitor& v) {
    v.Field("mesh", meshName);
    v.Record("shape", shape);
    v.Field("gradientBottom", gradientBottom);
    v.Field("gradientTop", gradientTop);
    v.Record("material", material);
    v.Field("castShadow", castShadow);
    v.Field("outline", outline);
}

const Mesh* MeshRenderer::mesh() const {
    if (own_) return own_.get();
    if (set_) return set_;
    if (shape.kind != MeshShape::Kind::None) {
        // Looked up again only when the recipe or its gradient changed since.
        if (!made_ || !made_->IsFor(shape, gradientBottom, gradientTop))
            made_ = MeshMaker::SharedMade(shape, gradientBottom, gradientTop);
        return &made_->mesh;
    }
    Primitive p;
    if (!Primitives::Parse(meshName, p)) return nullptr;
    if (gradientBottom == Color::White() && gradientTop == Color::White()) return &Primitives::Shared(p);
    return &Primitives::Shared(p, gradientBottom, gradientTop);
}

void MeshRenderer::SetMesh(const Mesh* m) {
    // mesh() prefers the own copy, which would otherwise hide m.
    own_.reset();
    set_ = m;
}

Mesh* MeshRenderer::EditMesh() {
    if (own_) return own_.get();
    const Mesh* current = mesh();
    if (!current) return nullptr;
    // From here on, changes to shape, meshName or the gradients do not show until SetMesh drops
    // this copy.
    own_ = std::make_unique<Mesh>(*current);
    return own_.get();
}

}  // namespace bloom
