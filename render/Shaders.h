// The renderer's GLSL ES 3.00 sources (WebGL2 reads the same language).
#pragma once

namespace bloom::render::shaders {

// Lit meshes: vertex colours times the material colour in soft toon bands
// of a directional light, sky/ground ambient, a rim light on their sides, fog
// towards the horizon, and "_Dissolve" as a noisy fade with a glowing edge.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Outlines: the mesh pushed out along its normals and drawn from behind in a
// deep shade of its colour, so that only a rim round it shows.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;

// The sky: a gradient from the horizon to the zenith behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Blob shadows: soft discs that raise the picture's alpha (blended by max),
// then the same discs darken the colour by that alpha.
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;

// Quads: interface images with their shapes and fill, distance-field glyphs,
// particle billboards; in screen pixels or in the world, by the matrix. The
// fragment program is built for one kind, with SHAPE defined as the shape's
// number (-1: glyphs).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace bloom::render::shaders
