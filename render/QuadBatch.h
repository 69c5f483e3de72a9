// A growing list of textured, shaped quads sent to the GPU in one upload: the
// interface, 3D labels and particle billboards, drawn as runs of one kind
// (a shape, or glyphs) so that each run's program is built for that kind
// alone. Storage is kept between frames, so steady drawing allocates nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "Gl.h"
#include "Sprites.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace bloom::render {

struct QuadVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
    float shape[4];  // shape number (-1: glyph), fill amount or glyph threshold, fill code or rim width, unused
    float size[2];   // the quad's size in its own units
};

// How much of a shape shows (see Image's fill); amount 1 shows all.
struct Fill {
    float amount = 1;
    int method = 0;  // 0 horizontal, 1 vertical, 2 radial
    int origin = 0;
    bool clockwise = true;
    float code() const { return float(method * 8 + origin * 2 + (clockwise ? 1 : 0)); }
};

class QuadBatch {
public:
    // Consecutive quads of one kind: a shape's number, or -1 for glyphs.
    struct Run {
        int kind;
        size_t first, count;
    };

    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Clear() {
        vertices_.clear();
        runs_.clear();
    }
    // A shape over the corners bottom-left, bottom-right, top-right, top-left;
    // `size` is the quad's width and height in the units its outline is measured in.
    void AddShape(const Vec3 corners[4], Shape shape, Color color, Vec2 size, Fill fill = {});
    // A distance-field glyph; `threshold` 0.5 is the outline, lower is bolder;
    // `rim` the width of a soft dark rim in distance units (0: none).
    void AddGlyph(const Vec3 corners[4], float u0, float v0, float u1, float v1, Color color, float threshold,
                  float rim);
    size_t quadCount() const { return vertices_.size() / 4; }
    // The quads in the order they were added, run by run.
    const std::vector<Run>& runs() const { return runs_; }
    // Uploads every quad; then DrawRun draws one run with the bound program.
    void Upload();
    void DrawRun(const Run& run);

private:
    void Push(int kind, const Vec3 corners[4], const float uv[4][2], Color color, const float shape[4], Vec2 size);
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboCapacity_ = 0, iboQuads_ = 0;
};

}  // namespace bloom::render
