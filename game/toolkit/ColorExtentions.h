// Replacing the alpha or the colour part of a colour value, of an interface
// element's tint, or of every vertex colour of a mesh. The receiver comes first.
#pragma once
#include "engine/core/Color.h"

namespace bloom {

class Graphic;
class MeshRenderer;

struct ColorExtentions {
    // A copy with alpha `a` (not clamped).
    static Color SetAlpha(Color color, float a) { return {color.r, color.g, color.b, a}; }
    // The r, g, b of `color2` with the alpha of `color`.
    static Color SetColor(Color color, Color color2) { return {color2.r, color2.g, color2.b, color.a}; }
    // A copy with alpha 0.
    static Color Transparent(Color color) { return SetAlpha(color, 0); }
    // A copy with alpha 1.
    static Color Opaque(Color color) { return SetAlpha(color, 1); }

    // The element's tint alpha set to 0, 1 or `a`, keeping its r, g, b.
    static void MakeTransparent(Graphic& g);
    static void MakeOpaque(Graphic& g);
    static void SetAlpha(Graphic& g, float a);
    // The tint's r, g, b from `c`; its alpha from `c` only when `changeAlpha`.
    static void SetColor(Graphic& g, Color c, bool changeAlpha);

    // Colour of the first vertex of the renderer's mesh; white without a mesh or
    // without vertex colours.
    static Color GetColor(const MeshRenderer& meshFilter);
    // Gives every vertex of the renderer's mesh `color` (creating the vertex colours
    // when the mesh has none) on the renderer's own copy of the mesh. Nothing
    // happens for no renderer or a renderer without a mesh.
    static void SetColor(MeshRenderer* meshFilter, Color color);
};

}  // namespace bloom
