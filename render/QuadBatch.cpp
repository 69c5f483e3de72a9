/*
 * Collects quads on the CPU as four vertices each, copies them to GL buffers in one go and draws
 * them back in runs of one kind. The order is Clear, then the Add calls, then Upload, then DrawRun
 * for each run with a program bound. Runs index into the shared vertex list, so they stay valid
 * only until the next Clear. Upload and DrawRun need a current GL context, as does the destructor
 * once something has been uploaded.
 */
#include "QuadBatch.h"

#include <cstddef>

namespace bloom::render {

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
}  // namespace

QuadBatch::~QuadBatch() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

void QuadBatch::Push(int kind, const Vec3 corners[4], const float uv[4][2], Color color, const float shape[4],
                     Vec2 size) {
    // Only neighbours share a run, which preserves drawing order: kinds 2, 2, -1, 2 give three
    // runs starting at quads 0, 2 and 3. quadCount() must be read before this quad's vertices go
    // in.
    if (runs_.empty() || runs_.back().kind != kind) runs_.push_back({kind, quadCount(), 0});
    ++runs_.back().count;
    for (int i = 0; i < 4; ++i) {
        QuadVertex v;
        v.position[0] = corners[i].x, v.position[1] = corners[i].y, v.position[2] = corners[i].z;
        v.uv[0] = uv[i][0], v.uv[1] = uv[i][1];
        v.color[0] = Byte(color.r), v.color[1] = Byte(color.g), v.color[2] = Byte(color.b), v.color[3] = Byte(color.a);
        for (int k = 0; k < 4; ++k) v.shape[k] = shape[k];
        v.size[0] = size.x, v.size[1] = size.y;
        vertices_.push_back(v);
    }
}

void QuadBatch::AddShape(const Vec3 corners[4], Shape shape, Color color, Vec2 size, Fill fill) {
    static constexpr float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The fill code packs method, origin and direction into one float: method 2, origin 3,
    // counter-clockwise gives 16 + 6 + 0 = 22. Origins must stay within 0 to 3 to keep codes
    // distinct.
    const float s[4] = {float(shape), fill.amount, fill.code(), 0};
    Push(int(shape), corners, kUV, color, s, size);
}

void QuadBatch::AddGlyph(const Vec3 corners[4], float u0, float v0, float u1, float v1, Color color, float threshold,
                         float rim) {
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const float s[4] = {-1, threshold, rim, 0};
    Push(-1, corners, uv, color, s, {1, 1});
}

void QuadBatch::Upload() {
    const size_t quads = quadCount();
    if (quads == 0) return;
    // The vertex array remembers the layout and both buffers, so this is done once; growing a
    // buffer later keeps its name and the layout stays valid.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(QuadVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, shape)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, size)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(QuadVertex);
    // Reserves double the need, so 100 quads leave room for 200 before storage is allocated again.
    if (bytes > vboCapacity_) {
        vboCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    if (quads > iboQuads_) {
        iboQuads_ = quads * 2;
        indices_.clear();
        // Indices depend only on the quad's number, so they are rewritten only on growth. Quad 1
        // gives 4, 5, 6 and 4, 6, 7, two triangles sharing a diagonal.
        for (uint32_t q = 0; q < iboQuads_; ++q)
            indices_.insert(indices_.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
}

void QuadBatch::DrawRun(const Run& run) {
    glBindVertexArray(vao_);
    // With an index buffer bound, the last argument is a byte offset: a run starting at quad 2
    // begins at 2 * 6 * 4 = 48.
    glDrawElements(GL_TRIANGLES, GLsizei(run.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.first * 6 * sizeof(uint32_t)));
    glBindVertexArray(0);
}

}  // namespace bloom::render
