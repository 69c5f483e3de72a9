// The game's renderer: draws a scene as its main camera sees it, then its
// interface, into an offscreen picture that a window shows or a screenshot
// reads. It reads the scene and never writes game state (animated poses are
// draw-time offsets, see Poses.h; sprite shapes, see Sprites.h).
//
// What it draws, in order: every live opaque mesh renderer (vertex colours
// times the material colour, soft toon bands of a directional light with
// ambient and a rim light, fog towards the horizon, "_Dissolve" as a noisy
// fade: 1 hidden, 0 whole) and the outlines of those marked so; the sky
// gradient behind them; soft blob shadows on the ground under renderers with
// castShadow (one per animated model); see-through meshes far to near; 3D
// text labels (TextMesh), world canvases and particle billboards; then the
// screen canvases in their draw order (panels with their group alpha, images
// with shape and fill, texts with a dark rim; a pressed button sinks and
// darkens, an "off" icon stays clear while the game dims it). Renderers outside the view or
// past the fog are skipped; small spheres and capsules are drawn with fewer
// facets (LodMeshes.h).
//
// A canvas drawn in the world is a root canvas whose object sits under a
// scene object (the rank label over the woman): its RectTransform's size is
// in canvas units, its object's scale turns them into world units (0.01 for
// a 100-unit-wide canvas 1 m across), and it faces along its forward axis
// like a TextMesh. A root canvas at the top of the scene covers the screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Font.h"
#include "LodMeshes.h"
#include "Mat4.h"
#include "MeshCache.h"
#include "Poses.h"
#include "QuadBatch.h"
#include "RenderTarget.h"
#include "ShaderProgram.h"
#include "TextLayout.h"

namespace bloom {
class Animator;
class Button;
class Camera;
class Canvas;
class GameObject;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Scene;
class TextMesh;
}  // namespace bloom

namespace bloom::render {

struct RenderStats {
    int meshes = 0;     // mesh renderers drawn
    int triangles = 0;  // their triangles
    int shadows = 0;    // blob shadows
    int quads = 0;      // interface, label and particle quads
    int drawCalls = 0;
};

class Renderer {
public:
    // Needs a current GL ES 3 context. Loads the font at `fontPath`; `samples`
    // is the multisampling of the picture (1: none). Throws std::runtime_error
    // naming what failed (font file, shader, picture size).
    explicit Renderer(const std::string& fontPath, int samples = 1);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene into a width × height picture. The scene is laid out
    // against the game's screen (Screen::Current); the picture size only sets
    // the resolution, so it should have the screen's aspect.
    void Draw(Scene& scene, int width, int height);
    // Shows the last picture in framebuffer 0 of a framebufferWidth ×
    // framebufferHeight window, letterboxed to the picture's aspect, bars black.
    void Present(int framebufferWidth, int framebufferHeight);
    // The last picture as RGBA bytes, top row first (alpha is drawing state, not coverage).
    void ReadPixels(std::vector<uint8_t>& rgba) const { target_.Read(rgba); }
    int width() const { return target_.width(); }
    int height() const { return target_.height(); }
    // What the last Draw did.
    const RenderStats& stats() const { return stats_; }

private:
    struct MeshItem {
        const Mesh* mesh;
        Mat4 model;
        Color color;
        float dissolve;
        float depth;    // along the camera's forward (the sorting key of ground layers)
        bool mirrored;  // the matrix turns the winding round
        bool outline;
        bool layer;  // a broad flat ground layer
        // A layer that is a flat rectangle of one colour facing up (its world box's
        // top, lo..hi): lit alike all over, and the parts of it under a higher one
        // can be left out.
        bool rectangle;
        Vec3 lo, hi;
    };
    // A run of items drawn in one instanced call.
    struct Group {
        size_t first, count;
    };
    struct Plane4 {
        float x = 0, y = 0, z = 0, w = 0;  // inside where x·p + w >= 0
    };
    // A shadow caster's world box; the parts of one animated model share one shadow.
    struct Caster {
        Vec3 lo, hi;
        const void* model;  // its Animator, or none
        const Scene* scene;
    };
    struct Blob {
        Vec3 centre;             // on the ground
        float radiusX, radiusZ;  // an ellipse over the caster's footprint
        float strength;
    };
    struct Placed {
        const void* what;  // TextMesh, ParticleSystem or Canvas
        Mat4 world;
    };

    void Gather(Scene& scene);
    // `model`: the nearest Animator at or above `o` (none outside animated models).
    void Visit(GameObject& o, const Mat4& parent, const RigPose* rig, int rigLevel, const Animator* model);
    void AddMesh(const MeshRenderer& r, const Mat4& world, const Animator* model);
    // Turns the shadow casters into blobs on the ground below them.
    void PlaceShadows();
    // Whether a world box may show: inside the view and before the fog's end.
    bool InView(Vec3 lo, Vec3 hi) const;
    // Whether `r`'s mesh, drawn through `world`, fills the top face of its world box (a
    // flat untouched plane or box, turned about the vertical by quarter turns at most).
    static bool FillsItsTop(const MeshRenderer& r, const Mesh& mesh, const Mat4& world);
    // Whether the plane y = `top` inside the box lo..hi covers the whole view, seen from above.
    bool CoversView(float top, Vec3 lo, Vec3 hi) const;
    // Replaces each opaque ground rectangle by the pieces of it that no higher
    // opaque one covers, so that the pixels under the higher one are not
    // rasterised twice (a software rasteriser pays for a hidden pixel nearly
    // as much as for a drawn one).
    void CutCoveredLayers();
    // A rectangle of the ground, x0..x1 by z0..z1.
    struct Patch {
        float x0, z0, x1, z1;
        bool empty() const { return x1 <= x0 || z1 <= z0; }
    };
    // Appends `from` less `hole` to patches_ (at most four patches; those side by
    // side overlap a little, so that none meets another along part of an edge,
    // where rasterising may leave a crack). False when the hole misses it.
    bool Subtract(const Patch& from, const Patch& hole);
    void DrawSky(const Camera* camera);
    void DrawMeshes(std::vector<MeshItem>& items, bool transparent);
    // One run of items from the instance buffer with the program in use.
    void DrawGroup(const std::vector<MeshItem>& items, const Group& g);
    // Hands GL what it has been given so far, on a one-sample picture (see kFlushTriangles).
    void Flush();
    void DrawShadows();
    void DrawWorldQuads();
    void DrawInterface();
    // Draws the batched quads blended over the picture through `matrix`; the caller sets the depth test.
    void DrawQuads(const Mat4& matrix);
    void AddLabel(const TextMesh& label, const Mat4& world);
    void AddParticles(const ParticleSystem& ps, const Mat4& world);
    void AddWorldCanvas(const Canvas& canvas, const Mat4& world);
    void AddScreenCanvas(const Canvas& canvas);
    // Text laid out in a box of `size` (own units) with `fontSize` units per
    // line; each glyph corner goes through `place` (own units, origin bottom-left).
    template <class Place>
    void AddText(std::string_view text, Vec2 size, float fontSize, TextAnchor anchor, Color color, bool bold, bool wrap,
                 Place&& place);

    Font font_;
    ShaderProgram mesh_, meshDissolve_, meshFlat_, meshOneColour_, outline_, sky_, blob_;
    // One quad program per kind: glyphs, then each shape by its number.
    std::array<ShaderProgram, size_t(Shape::SpeakerOff) + 2> quadPrograms_;
    MeshCache meshes_;
    LodMeshes lods_;
    QuadBatch quads_;
    RenderTarget target_;
    TextLayout layout_;
    int samples_;
    long frame_ = 0;
    int unflushed_ = 0;  // triangles handed to GL since it was last flushed
    RenderStats stats_;

    // The frame being drawn.
    Mat4 viewProj_;
    Vec3 cameraPos_, cameraForward_, cameraRight_, cameraUp_;
    Vec3 fogColor_;
    float tanHalfFov_ = 0.5f, farZ_ = 1000;
    bool skyHidden_ = false;  // a ground layer covers the whole view: no sky to draw
    std::array<Plane4, 6> frustum_{};
    float time_ = 0;
    std::vector<MeshItem> opaque_, transparent_;
    std::vector<Patch> patches_;  // CutCoveredLayers' work list
    std::vector<Group> groups_;
    std::vector<Caster> casters_;
    std::vector<Blob> blobs_;
    std::vector<Placed> labels_, particles_, worldCanvases_;
    std::vector<Canvas*> screenCanvases_;
    const Button* pressed_ = nullptr;  // the button under a finger still down, if any
    std::vector<RectTransform*> elements_;
    std::array<RigPose, 16> rigs_;
    GLuint emptyVao_ = 0, instanceVbo_ = 0, blobVao_ = 0, blobVbo_ = 0;
    std::vector<float> instances_, blobVertices_;
};

}  // namespace bloom::render
