#include "MeshCache.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/fx/Mesh.h"

namespace bloom::render {

namespace {

struct MeshVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
};

uint8_t Byte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

// Alike in every input the vertex shader reads (a zero's sign aside, which
// changes nothing it works out): the same shaded vertex.
bool Alike(const MeshVertex& a, const MeshVertex& b) {
    for (int i = 0; i < 3; ++i)
        if (a.position[i] != b.position[i] || a.normal[i] != b.normal[i]) return false;
    return std::memcmp(a.color, b.color, sizeof a.color) == 0;
}

size_t HashOf(const MeshVertex& v) {
    size_t h = std::hash<uint32_t>()(uint32_t(v.color[0]) | uint32_t(v.color[1]) << 8 | uint32_t(v.color[2]) << 16 |
                                     uint32_t(v.color[3]) << 24);
    for (int i = 0; i < 3; ++i)
        for (float f : {v.position[i], v.normal[i]}) h = h * 31 + std::hash<float>()(f + 0.0f);  // -0 as +0
    return h;
}

// Vertices that are alike become one, so that a GL that shades each vertex
// of a draw once (a software one does) shades fewer: the rows of points that
// make the poles of a sphere or the middle of a cylinder's end are one point each.
void MergeAlike(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    std::vector<MeshVertex> kept;
    kept.reserve(vertices.size());
    std::vector<uint32_t> to(vertices.size());
    auto hash = [&](uint32_t i) { return HashOf(kept[i]); };
    auto equal = [&](uint32_t a, uint32_t b) { return Alike(kept[a], kept[b]); };
    std::unordered_set<uint32_t, decltype(hash), decltype(equal)> seen(vertices.size(), hash, equal);
    for (size_t i = 0; i < vertices.size(); ++i) {
        kept.push_back(vertices[i]);
        const auto [at, added] = seen.insert(uint32_t(kept.size() - 1));
        if (!added) kept.pop_back();
        to[i] = *at;
    }
    for (uint32_t& index : indices) index = to[index];
    vertices.swap(kept);
}

// Eight bytes at a step: fast enough to check every mesh every frame.
void HashBytes(uint64_t& h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ULL;
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, e] : entries_) Free(e.gpu);
}

uint64_t MeshCache::Hash(const Mesh& m) {
    uint64_t h = 1469598103934665603ULL;
    HashBytes(h, m.vertices.data(), m.vertices.size() * sizeof(Vec3));
    HashBytes(h, m.normals.data(), m.normals.size() * sizeof(Vec3));
    HashBytes(h, m.colors.data(), m.colors.size() * sizeof(Color));
    HashBytes(h, m.triangles.data(), m.triangles.size() * sizeof(uint32_t));
    return h;
}

void MeshCache::Upload(const Mesh& m, GpuMesh& gpu) {
    std::vector<MeshVertex> vertices(m.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& v = vertices[i];
        const Vec3 p = m.vertices[i];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::Up();
        const Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b), v.color[3] = Byte(c.a);
    }
    // Indices past the vertex list would read outside the buffer; such triangles are left out.
    std::vector<uint32_t> indices;
    indices.reserve(m.triangles.size());
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    MergeAlike(vertices, indices);
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(indices.size());
    m.Bounds(gpu.boundsMin, gpu.boundsMax);
}

void MeshCache::Free(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    gpu = GpuMesh{};
}

const GpuMesh& MeshCache::Get(const Mesh& mesh, long frame) {
    Entry& e = entries_[&mesh];
    if (e.checkedFrame != frame) {
        // Once per frame per mesh: a changed mesh (or a new one at a freed
        // one's address) shows up as a different hash.
        const uint64_t h = Hash(mesh);
        if (!e.gpu.vao || h != e.hash) {
            Upload(mesh, e.gpu);
            e.hash = h;
        }
        e.checkedFrame = frame;
    }
    return e.gpu;
}

void MeshCache::Trim(long frame, long keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.checkedFrame < frame - keepFrames) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bloom::render
