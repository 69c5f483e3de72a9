#include "MeshRenderer.h"

#include "../data/FieldVisitor.h"

namespace bloom {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Fields(FieldVisitor& v) {
    v.Field("mesh", meshName);
    v.Field("gradientBottom", gradientBottom);
    v.Field("gradientTop", gradientTop);
    v.Record("material", material);
    v.Field("castShadow", castShadow);
}

const Mesh* MeshRenderer::mesh() const {
    if (own_) return own_.get();
    if (set_) return set_;
    Primitive p;
    if (!Primitives::Parse(meshName, p)) return nullptr;
    if (gradientBottom == Color::White() && gradientTop == Color::White()) return &Primitives::Shared(p);
    return &Primitives::Shared(p, gradientBottom, gradientTop);
}

void MeshRenderer::SetMesh(const Mesh* m) {
    own_.reset();
    set_ = m;
}

Mesh* MeshRenderer::EditMesh() {
    if (own_) return own_.get();
    const Mesh* current = mesh();
    if (!current) return nullptr;
    own_ = std::make_unique<Mesh>(*current);
    return own_.get();
}

}  // namespace bloom
