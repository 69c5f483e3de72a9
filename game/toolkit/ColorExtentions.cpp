/*
 * Applies colour changes to an element's tint or a mesh's vertex colours, mostly through the
 * header's helpers on plain colour values.
 */
#include "ColorExtentions.h"

#include "engine/fx/MeshRenderer.h"
#include "engine/ui/Graphic.h"

namespace bloom {

void ColorExtentions::MakeTransparent(Graphic& g) { SetAlpha(g, 0); }
void ColorExtentions::MakeOpaque(Graphic& g) { SetAlpha(g, 1); }
// The inner call gets a Color, so it resolves to the value overload in the header and does not
// recurse.
void ColorExtentions::SetAlpha(Graphic& g, float a) { g.color = SetAlpha(g.color, a); }

void ColorExtentions::SetColor(Graphic& g, Color c, bool changeAlpha) {
    g.color = changeAlpha ? c : SetColor(g.color, c);
}

Color ColorExtentions::GetColor(const MeshRenderer& meshFilter) {
    const Mesh* mesh = meshFilter.mesh();
    if (!mesh || mesh->colors.empty()) return Color::White();
    return mesh->colors.front();
}

void ColorExtentions::SetColor(MeshRenderer* meshFilter, Color color) {
    if (!meshFilter) return;
    if (Mesh* mesh = meshFilter->EditMesh()) mesh->SetAllColors(color);
}

}  // namespace bloom
