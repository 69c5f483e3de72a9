// Draws a mesh at its object's transform with the renderer's own material.
// The mesh is a primitive named in scene data ("Cube", "Sphere", …), a shape
// from the mesh maker's recipe (MeshMaker.h), either optionally with a
// bottom-to-top vertex colour gradient, or one set from code; editing it first
// gives the renderer its own copy, so shared meshes never change. Disabling
// the component hides it.
#pragma once
#include <memory>
#include <string>

#include "../scene/Component.h"
#include "Material.h"
#include "Mesh.h"
#include "MeshMaker.h"

namespace bloom {

class MeshRenderer : public Component {
public:
    std::string meshName;                   // a primitive name, or empty
    MeshShape shape;                        // a made shape, drawn instead of the primitive when it has a kind
    Color gradientBottom = Color::White();  // vertex colours at the mesh's lowest point
    Color gradientTop = Color::White();     // and at its highest (both white: no vertex colours)
    Material material;                      // this renderer's own
    bool castShadow = false;                // a blob shadow on the ground below it
    bool outline = false;                   // a dark edge round its silhouette

    MeshRenderer();
    // A new renderer with the listed fields of `from` (not the mesh set or made from code).
    MeshRenderer(const MeshRenderer& from, CopyListed);
    ~MeshRenderer() override;
    std::string_view TypeName() const override { return "MeshRenderer"; }
    void Fields(FieldVisitor& v) override;

    // What is drawn: the renderer's own copy once edited, else the mesh set
    // from code, else the made shape, else the named primitive; none when
    // there is no mesh or the name is no primitive.
    const Mesh* mesh() const;
    // Draws `m` from now on (the caller keeps it alive); none goes back to the
    // named primitive. Drops an own copy.
    void SetMesh(const Mesh* m);
    // The renderer's own copy of its mesh, made on first use; none without a mesh.
    Mesh* EditMesh();

private:
    const Mesh* set_ = nullptr;
    // The shared mesh of `shape` with the recipe and gradient it was made
    // from, found on first use (renderers are built by the thousand: none
    // keeps a copy of its recipe to tell when it changed).
    mutable const MeshMaker::Made* made_ = nullptr;
    std::unique_ptr<Mesh> own_;
};

// The renderer of a mesh that an animated skeleton bends; drawn like a
// MeshRenderer (the bending is the renderer's concern).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }
};

}  // namespace bloom
