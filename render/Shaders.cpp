/*
 * Holds the GLSL ES 3.00 sources as strings, a vertex and a fragment stage each for meshes,
 * outlines, sky, blob shadows and quads. Meshes and outlines share one set of per-instance inputs.
 * Whoever builds a program picks a variant by defining FLAT, ONE_COLOUR, DISSOLVE or SHAPE; the
 * defines belong after the #version line that opens each source, since GLSL wants that first. Both
 * mesh stages need the same FLAT and ONE_COLOUR, or their outputs and inputs do not match. Opaque
 * meshes, outlines and the sky write alpha 0, and the blob shadows then use that alpha as their
 * store.
 */
#include "Shaders.h"

namespace bloom::render::shaders {

// The vertex inputs every mesh program reads, in the renderer's attribute
// locations: the mesh's points, then per drawn renderer the top three rows of
// its model matrix (the last is always 0 0 0 1), its normal matrix by columns
// with the dissolve beside the first, and its material colour. A software GL
// fetches every input for every vertex, so fewer of them are worth it.
#define BLOOM_MESH_INPUTS \
    "#version 300 es\n" \
    "layout(location = 0) in vec3 aPos;\n" \
    "layout(location = 1) in vec3 aNormal;\n" \
    "layout(location = 2) in vec4 aColor;\n" \
    "layout(location = 3) in vec4 iModel0;\n" \
    "layout(location = 4) in vec4 iModel1;\n" \
    "layout(location = 5) in vec4 iModel2;\n" \
    "layout(location = 6) in vec4 iNormal0;\n" \
    "layout(location = 7) in vec3 iNormal1;\n" \
    "layout(location = 8) in vec3 iNormal2;\n" \
    "layout(location = 9) in vec4 iColor;\n" \
    "vec4 toWorld(vec3 p) {\n" \
    "    vec4 q = vec4(p, 1.0);\n" \
    "    return vec4(dot(iModel0, q), dot(iModel1, q), dot(iModel2, q), 1.0);\n" \
    "}\n"

// The toon look: three soft bands of the light (the side well away from it,
// half lit, full light; the light wraps a little round, so that a face seen
// from the front is never half in shadow) and the rim, each a short ramp:
// cheap on a software rasteriser. Worked out per pixel on rounded things and
// per vertex on flat ground, where it is the same all over a face; a plane of
// one colour facing up is lit alike at every corner, and passes its colour
// on uninterpolated (ONE_COLOUR).
#define BLOOM_TOON \
    "uniform vec3 uLightColor;\n" \
    "uniform vec3 uRimColor;\n" \
    "vec3 toon(vec3 color, vec3 ambient, float light, float rim) {\n" \
    "    vec2 bands = clamp(light * 12.0 + vec2(4.1, -3.7), 0.0, 1.0);\n" \
    "    float band = 0.55 * bands.x + 0.45 * bands.y;\n" \
    "    return color * (ambient + uLightColor * band) + uRimColor * clamp(rim * 8.0 - 4.8, 0.0, 1.0);\n" \
    "}\n"

const char* const kMeshVertex = BLOOM_MESH_INPUTS BLOOM_TOON R"(uniform mat4 uViewProj;
uniform vec3 uLightDir;      // towards the light
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec2 uFog;           // start and end distance
#if defined(ONE_COLOUR)
flat out vec4 vLit;          // the lit colour and alpha, alike at every corner
out float vFog;
#elif defined(FLAT)
out vec4 vLit;               // the lit colour and alpha
out float vFog;
#else
out vec3 vLocal;
// Light along the normal, rim, fog, and how far the ambient is from the
// ground's towards the sky's: four values a pixel, one slot for the GL to
// set up and interpolate.
out vec4 vTerms;
out vec4 vColor;
out float vDissolve;
#endif
void main() {
    vec4 world = toWorld(aPos);
    // The light terms are worked out per vertex and banded per pixel: the
    // look of soft toon shading at a fraction of the cost of lighting every pixel.
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1, iNormal2) * aNormal);
    vec3 toCam = uCamPos - world.xyz;
    vec3 view = toCam * inversesqrt(max(dot(toCam, toCam), 1e-8));
    // A rim on the sides of things, none on the ground and on tops.
    float rim = (1.0 - max(dot(n, view), 0.0)) * (1.0 - smoothstep(0.55, 0.9, n.y));
    // 0 before the fog, 1 at its end; linear, so exact across a face.
    float fog = (dot(-toCam, uCamForward) - uFog.x) / (uFog.y - uFog.x);
    float sky = n.y * 0.5 + 0.5;
    vec4 color = aColor * iColor;
#ifdef FLAT
    vLit = vec4(toon(color.rgb, mix(uGroundAmbient, uSkyAmbient, sky), dot(n, uLightDir), rim), color.a);
    vFog = fog;
#else
    vLocal = aPos;
    vTerms = vec4(dot(n, uLightDir), rim, fog, sky);
    vColor = color;
    vDissolve = iNormal0.w;
#endif
    gl_Position = uViewProj * world;
}
)";

// The precision line must stay ahead of BLOOM_TOON, whose uniforms have no default float precision
// in a fragment shader; it is highp because uniforms shared with the vertex stage must agree in
// precision. In toon(), a light of 0.35 gives bands of 1 and 0.5, so 0.55 + 0.225 = 0.775 of the
// light colour. Squaring the fog keeps the near part clear: 0.5 becomes 0.25. Dissolve noise is
// squeezed into 0.02..0.98, so that 0 discards nothing and 1 discards everything. At 0.5, a pixel
// with noise 0.54 stays and glows at half strength.
const char* const kMeshFragment = "#version 300 es\nprecision highp float;\n" BLOOM_TOON R"(uniform vec3 uFogColor;
// 1 where the picture blends by the material's alpha (see-through meshes); 0
// on opaque ones, which leave the picture's alpha at 0 by writing it so: a
// software GL writes a whole pixel faster than three channels of one.
uniform float uAlpha;
out vec4 outColor;
#ifdef FLAT
#ifdef ONE_COLOUR
flat in vec4 vLit;
#else
in vec4 vLit;
#endif
in float vFog;
void main() {
    float fog = clamp(vFog, 0.0, 1.0);
    outColor = vec4(mix(vLit.rgb, uFogColor, fog * fog), vLit.a * uAlpha);
}
#else
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
in vec3 vLocal;
in vec4 vTerms;
in vec4 vColor;
in float vDissolve;

#ifdef DISSOLVE
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif

void main() {
    vec3 glow = vec3(0.0);
#ifdef DISSOLVE
    {
        // Noise in the object's own space, so the pattern rides with it.
        float n = 0.65 * noise(vLocal * 4.0) + 0.35 * noise(vLocal * 9.0 + 3.7);
        n = n * 0.96 + 0.02;
        if (n < vDissolve) discard;
        float edge = vDissolve > 0.0 ? 1.0 - smoothstep(0.0, 0.08, n - vDissolve) : 0.0;
        glow = vec3(1.0, 0.85, 0.35) * edge * 1.6;
    }
#endif
    // The ambient is linear in what is interpolated, so mixing it here gives what mixing it per vertex did.
    vec3 lit = toon(vColor.rgb, mix(uGroundAmbient, uSkyAmbient, vTerms.w), vTerms.x, vTerms.y) + glow;
    float fog = clamp(vTerms.z, 0.0, 1.0);
    outColor = vec4(mix(lit, uFogColor, fog * fog), vColor.a * uAlpha);
}
#endif
)";

// Swells the mesh along its world normals, by an amount that grows with the distance ahead of the
// camera. With uWidth 0.002 a vertex 5 units ahead moves 0.01 and one 10 ahead moves 0.02, which
// perspective shrinks to the same width. The floor of 0.1 keeps the push outward for vertices at
// or behind the camera's plane, where the depth would be zero or negative. A corner whose faces
// carry separate normals splits, each copy moving its own way. Only the swelling happens here:
// which faces of the swollen mesh show depends on the culling state at the draw.
const char* const kOutlineVertex = BLOOM_MESH_INPUTS R"(uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform float uWidth;        // world units per unit of distance: the same width in pixels near and far
out vec4 vColor;
out float vDepth;
void main() {
    vec4 world = toWorld(aPos);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1, iNormal2) * aNormal);
    float depth = max(dot(world.xyz - uCamPos, uCamForward), 0.1);
    world.xyz += n * (uWidth * depth);
    vColor = aColor * iColor;
    vDepth = depth;
    gl_Position = uViewProj * world;
}
)";

// The edge is a tint of the object's own colour, so a white object gets (0.28, 0.24, 0.3), a dark
// violet grey, and a black one stays black. The fog follows a smoothstep over the distance, not
// the squared ramp of the mesh shader: halfway through the fog the outline is mixed by 0.5 and the
// mesh by 0.25, so a change to one curve does not carry over to the other. uFog.x must be below
// uFog.y, as smoothstep is undefined otherwise. The alpha of the object's colour is not used.
const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vDepth;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    // A deep shade of the thing's own colour reads softer than black.
    vec3 edge = vColor.rgb * vec3(0.28, 0.24, 0.3);
    // Alpha 0: the picture's alpha is the shadows' drawing state, 0 outside their pass.
    outColor = vec4(mix(edge, uFogColor, smoothstep(uFog.x, uFog.y, vDepth)), 0.0);
}
)";

// Needs no vertex buffer: a draw of three vertices makes the corners from gl_VertexID. Vertex 0
// lands at (-1, -1), 1 at (3, -1) and 2 at (-1, 3), so the triangle holds the whole -1..1 square
// and the rest is clipped; there is no diagonal seam as with two triangles. With z and w both 1
// the depth comes out at exactly 1, the value of a depth buffer cleared to the far plane, so the
// depth test has to accept equal values: with GL_LESS the sky would not show there.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle over the whole view.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)";

// Builds the view ray of each pixel and colours it by height alone. The ray is normalised per
// pixel because it gets longer towards the corners; after that d.y is the sine of the elevation.
// The zenith colour is reached at 0.55, about 33 degrees up, and the lower colour at 0.25, about
// 14 degrees down. Both branches give uHorizon at d.y = 0, so they meet without a seam. Looking
// level with uForward of length 1 and uUp of length 0.5, the top centre has d.y = 0.5 / 1.118 =
// 0.447, about 0.91 of the way to the zenith.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uRight;    // camera axes scaled by the view's half extents
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec4 outColor;
void main() {
    vec3 d = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, d.y))
                        : mix(uHorizon, uBelow, smoothstep(0.0, 0.25, -d.y));
    outColor = vec4(c, 0.0);  // the picture's alpha stays 0, as under the meshes
}
)";

// Positions arrive in world space, so there is no model matrix. The offset in radii travels beside
// the position so that the fragment stage can measure a plain circle even when the blob is an
// ellipse on the ground: its edge lies at length 1 in either direction, while a corner at (1, 1)
// has length 1.41 and gets no shadow. The strength is interpolated like the offset, so the
// vertices of a blob must carry the same value for it to stay even across the blob.
const char* const kBlobVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aBlob;  // offset from the centre in radii (xy), strength (z)
uniform mat4 uViewProj;
out vec3 vBlob;
void main() {
    vBlob = aBlob;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kBlobFragment = R"(#version 300 es
precision mediump float;
in vec3 vBlob;
uniform float uDarken;   // 0: raise the alpha; 1: darken by it
uniform vec3 uShadow;
out vec4 outColor;
void main() {
    if (uDarken > 0.5) {
        outColor = vec4(uShadow, 0.0);
        return;
    }
    float r = length(vBlob.xy);
    float a = vBlob.z * (1.0 - smoothstep(0.35, 1.0, r));
    outColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// One vertex layout serves glyphs and shapes. For a glyph aUV points into the atlas; for a shape
// it runs 0..1 across the quad with y up, as the fill and the drawing both count on. aColor,
// aShape and aSize are interpolated too, so for a value to hold over the whole quad its corners
// must carry the same one. Since an interpolated number may land a hair off, the fragment stage
// rounds the fill code before taking it apart. uMatrix decides whether positions are screen or
// world ones.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // shape (-1: glyph), fill amount or glyph threshold, fill code or rim width, unused
layout(location = 4) in vec2 aSize;    // the quad's size in its own units
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
out vec4 vShape;
out vec2 vSize;
void main() {
    vUV = aUV;
    vColor = aColor;
    vShape = aShape;
    vSize = aSize;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// SHAPE must be defined or this does not compile. The fill code is method * 8 + origin * 2 +
// clockwise: 21 is radial (2), from the top (2), clockwise (1), so an amount of 0.25 shows the top
// right quarter. Shapes are measured in half the shorter side, so on a 200 by 100 quad a heart
// stays unstretched within the middle 100; shapes 0, 3 and 8 use the real size and fill the quad.
// An alpha left at -1 means the edge comes from d; shapes 7 and 14 set alpha themselves and skip
// that.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec4 vShape;
in vec2 vSize;
uniform sampler2D uAtlas;
out vec4 outColor;

const float PI = 3.14159265;

float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float circle(vec2 p, float r) { return length(p) - r; }
float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float heart(vec2 p) {
    // Unit heart in about -1..1, point down.
    p.x = abs(p.x);
    p.y += 0.55;
    p *= 0.85;
    if (p.y + p.x > 1.0) return sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    vec2 a = p - vec2(0.0, 1.0);
    vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float star(vec2 p, float r, float inner) {
    float a = atan(p.x, p.y);
    float seg = 2.0 * PI / 5.0;
    a = mod(a + seg * 0.5, seg) - seg * 0.5;
    vec2 q = length(p) * vec2(cos(a), abs(sin(a)));
    vec2 tip = vec2(r, 0.0);
    vec2 valley = inner * r * vec2(cos(seg * 0.5), sin(seg * 0.5));
    vec2 e = valley - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    return (e.x * w.y - e.y * w.x) > 0.0 ? d : -d;
}
float triangle(vec2 p, float r) {
    // Pointing right.
    vec2 q = vec2(p.y, -p.x);
    const float k = sqrt(3.0);
    q.x = abs(q.x) - r;
    q.y = q.y + r / k;
    if (q.x + k * q.y > 0.0) q = vec2(q.x - k * q.y, -k * q.x - q.y) / 2.0;
    q.x -= clamp(q.x, -2.0 * r, 0.0);
    return -length(q) * sign(q.y);
}

float trapezoid(vec2 p, float bottom, float top, float halfHeight) {
    vec2 k1 = vec2(top, halfHeight);
    vec2 k2 = vec2(top - bottom, 2.0 * halfHeight);
    p.x = abs(p.x);
    vec2 ca = vec2(p.x - min(p.x, p.y < 0.0 ? bottom : top), abs(p.y) - halfHeight);
    vec2 cb = p - k1 + k2 * clamp(dot(k1 - p, k2) / dot(k2, k2), 0.0, 1.0);
    float s = (cb.x < 0.0 && ca.y < 0.0) ? -1.0 : 1.0;
    return s * sqrt(min(dot(ca, ca), dot(cb, cb)));
}

bool filled(vec2 uv, float amount, float code) {
    if (amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    int c = int(code + 0.5);
    int method = c / 8;
    int origin = (c / 2) % 4;
    bool clockwise = (c % 2) == 1;
    if (method == 0) return origin == 0 ? uv.x <= amount : uv.x >= 1.0 - amount;
    if (method == 1) return origin == 0 ? uv.y <= amount : uv.y >= 1.0 - amount;
    // Radial: the sweep starts at the origin edge's middle and runs round the centre.
    vec2 d = uv - 0.5;
    float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
    float a = atan(d.y, d.x) - start;
    if (clockwise) a = -a;
    a = mod(a, 2.0 * PI) / (2.0 * PI);
    return a <= amount;
}

void main() {
    // Each kind of quad has its own program: the chain below folds to one shape.
    const int shape = SHAPE;
    if (shape < 0) {
        // Distance-field glyph with a soft dark rim (vShape.z wide) that keeps
        // light text readable over a bright sky.
        float d = texture(uAtlas, vUV).r;
        float w = max(fwidth(d) * 0.7, 0.004);
        float fill = smoothstep(vShape.y - w, vShape.y + w, d);
        float rim = vShape.z > 0.0 ? smoothstep(vShape.y - vShape.z - w, vShape.y - vShape.z + w, d) * 0.45 : 0.0;
        float a = max(fill, rim);
        if (a * vColor.a < 0.004) discard;
        outColor = vec4(mix(vColor.rgb * 0.25, vColor.rgb, fill / max(a, 1e-4)), vColor.a * a);
        return;
    }
    if (!filled(vUV, vShape.y, vShape.z)) discard;
    vec2 h = vSize * 0.5;
    vec2 p = (vUV - 0.5) * vSize;     // own units from the centre, y up
    float m = min(h.x, h.y);
    vec2 q = p / m;                    // -1..1 over the shorter side
    float aa = max(length(fwidth(q)) * 0.75, 1e-4);
    float d = 0.0;                     // signed distance in q units, inside < 0
    float alpha = -1.0;                // set directly by soft shapes
    vec3 tone = vec3(1.0);             // darker details inside a shape
    if (shape == 0) {
        d = box(p, h, 0.0) / m;
    } else if (shape == 1) {
        d = circle(q, 1.0);
    } else if (shape == 2) {
        d = abs(circle(q, 0.86)) - 0.12;
    } else if (shape == 3) {
        d = box(p, h, m * 0.35) / m;
    } else if (shape == 4) {
        d = heart(q * 1.1);
    } else if (shape == 5 || shape == 20) {
        float phone = box(q, vec2(0.32, 0.62), 0.12);
        float screen = box(q - vec2(0.0, 0.04), vec2(0.22, 0.44), 0.04);
        float r = length(q);
        float side = abs(q.x) > 0.45 ? 0.0 : 1.0;
        float waves = max(min(abs(r - 0.72), abs(r - 0.92)) - 0.055, abs(q.y) - 0.35 * (1.0 - side) - side * 9.0);
        waves = max(waves, 0.45 - abs(q.x));
        d = min(phone, waves);
        if (screen < 0.0) tone = vec3(0.55);
    } else if (shape == 6) {
        d = star(q, 1.0, 0.45);
    } else if (shape == 7) {
        float a = atan(q.y, q.x);
        float r = length(q);
        float rays = 0.5 + 0.5 * cos(a * 12.0);
        alpha = (0.35 + 0.65 * rays) * (1.0 - smoothstep(0.15, 1.0, r));
    } else if (shape == 8) {
        d = box(p, h, m) / m;
    } else if (shape == 9) {
        // A hand pointing up: the index finger, the folded ones, the thumb and the fist.
        float finger = segment(q, vec2(-0.12, -0.2), vec2(-0.12, 0.8), 0.15);
        float folded = min(min(circle(q - vec2(0.13, -0.12), 0.14), circle(q - vec2(0.38, -0.16), 0.13)),
                           circle(q - vec2(0.58, -0.24), 0.12));
        float thumb = segment(q, vec2(-0.32, -0.42), vec2(-0.5, -0.12), 0.12);
        float fist = box(q - vec2(0.12, -0.55), vec2(0.45, 0.36), 0.22);
        d = min(min(finger, folded), min(thumb, fist));
        if (abs(finger) < 0.025 || abs(fist) < 0.025) tone = vec3(0.8);
    } else if (shape == 10) {
        float shaft = box(q - vec2(0.0, -0.25), vec2(0.22, 0.6), 0.05);
        float headY = q.y - 0.2;
        float head = max(abs(q.x) * 1.1 + headY - 0.75, -headY);
        d = min(shaft, head);
    } else if (shape == 11) {
        d = circle(q, 1.0);
        if (abs(circle(q, 0.72)) < 0.07 || box(q, vec2(0.12, 0.38), 0.05) < 0.0) tone = vec3(0.78);
    } else if (shape == 12) {
        float body = box(q - vec2(0.0, -0.18), vec2(0.82, 0.62), 0.08);
        float lid = box(q - vec2(0.0, 0.5), vec2(0.95, 0.16), 0.05);
        float bow = min(circle(q - vec2(-0.22, 0.8), 0.2), circle(q - vec2(0.22, 0.8), 0.2));
        d = min(min(body, lid), bow);
        if (abs(q.x) < 0.12 || abs(q.y - 0.5) < 0.05) tone = vec3(0.7);
    } else if (shape == 13) {
        d = triangle(q - vec2(0.1, 0.0), 0.8) - 0.05;
    } else if (shape == 14) {
        float r = length(q);
        alpha = exp(-r * r * 3.5) * (1.0 - smoothstep(0.8, 1.0, r));
    } else if (shape == 15) {
        vec2 s = vec2(abs(q.x), q.y);
        float upper = circle((s - vec2(0.45, 0.3)) * vec2(1.0, 1.3), 0.45);
        float lower = circle(s - vec2(0.35, -0.4), 0.3);
        float body = segment(q, vec2(0.0, -0.6), vec2(0.0, 0.55), 0.07);
        d = min(min(upper, lower), body);
        if (body < 0.0) tone = vec3(0.35);
    } else if (shape == 16) {
        float body = trapezoid(q - vec2(0.0, -0.3), 0.8, 0.62, 0.5) - 0.06;
        float handle = max(abs(length(q - vec2(0.0, 0.2)) - 0.45) - 0.08, 0.2 - q.y);
        d = min(body, handle);
        if (box(q - vec2(0.0, 0.02), vec2(0.14, 0.08), 0.03) < 0.0) tone = vec3(0.7);
    } else if (shape == 17) {
        float bodice = trapezoid(q - vec2(0.0, 0.42), 0.22, 0.3, 0.24) - 0.04;
        float skirt = trapezoid(q - vec2(0.0, -0.38), 0.82, 0.26, 0.52) - 0.04;
        float straps = min(segment(q, vec2(-0.22, 0.66), vec2(-0.16, 0.95), 0.045),
                           segment(q, vec2(0.22, 0.66), vec2(0.16, 0.95), 0.045));
        d = min(min(bodice, skirt), straps);
        if (abs(q.y - 0.16) < 0.05) tone = vec3(0.7);
    } else if (shape == 18) {
        float upper = segment(q, vec2(-0.5, 0.15), vec2(0.45, -0.5), 0.2);
        float toe = circle((q - vec2(0.5, -0.58)) * vec2(0.8, 1.4), 0.3);
        float heel = box(q - vec2(-0.55, -0.35), vec2(0.07, 0.42), 0.03);
        d = min(min(upper, toe), heel);
        if (heel < 0.0) tone = vec3(0.7);
    } else if (shape == 19 || shape == 23) {
        // A speaker: its box, the cone widening to the right and two sound waves.
        float body = box(q - vec2(-0.62, 0.0), vec2(0.16, 0.24), 0.04);
        float cone = trapezoid(vec2(q.y, q.x + 0.28), 0.24, 0.58, 0.2) - 0.03;
        vec2 c = q - vec2(-0.05, 0.0);
        float r = length(c);
        float waves = max(min(abs(r - 0.42), abs(r - 0.72)) - 0.06, abs(c.y) - c.x * 1.1);
        d = min(min(body, cone), waves);
    } else if (shape == 21) {
        // A raindrop, pointed at the top.
        float round_ = circle(q - vec2(0.0, -0.3), 0.45);
        float tip = triangle(vec2(q.y - 0.12, -q.x), 0.5);
        d = min(round_, tip);
        if (circle(q - vec2(-0.15, -0.38), 0.12) < 0.0) tone = vec3(1.35);
    } else if (shape == 22) {
        // A strip of confetti, tilted.
        vec2 r = mat2(0.82, 0.57, -0.57, 0.82) * q;
        d = box(r, vec2(0.85, 0.38), 0.08);
        if (r.y > 0.12) tone = vec3(1.2);
    }
    if (shape == 20 || shape == 23) {
        // Off: struck through, with a clear gap either side of the slash.
        float slash = segment(q, vec2(-0.78, -0.78), vec2(0.78, 0.78), 0.1);
        d = min(max(d, -(slash - 0.1)), slash);
        if (slash < 0.0) tone = vec3(1.0, 0.42, 0.42);
    }
    if (shape >= 16 && shape <= 18) {
        // The prizes in their own colours, lighter at the top.
        vec3 low = shape == 16 ? vec3(1.0, 0.3, 0.55) : shape == 17 ? vec3(0.62, 0.3, 1.0) : vec3(0.95, 0.18, 0.3);
        vec3 high = shape == 16 ? vec3(1.0, 0.72, 0.85) : shape == 17 ? vec3(0.95, 0.65, 1.0) : vec3(1.0, 0.6, 0.55);
        tone *= mix(low, high, vUV.y);
    }
    if (alpha < 0.0) alpha = 1.0 - smoothstep(-aa, aa, d);
    alpha *= vColor.a;
    if (alpha < 0.004) discard;
    outColor = vec4(min(vColor.rgb * tone, vec3(1.0)), alpha);
}
)";

}  // namespace bloom::render::shaders
