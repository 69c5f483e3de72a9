// GPU copies of the meshes the scene draws, made on first use and refreshed
// when a mesh's contents change (a renderer's own copy whose colours were
// edited). Entries that no frame has used for a while are freed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "Gl.h"
#include "engine/core/Vec3.h"

namespace bloom {
class Mesh;
}

namespace bloom::render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vec3 boundsMin, boundsMax;  // the mesh's own box
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy of `mesh` as it is now; frame numbers tell which entries are in use.
    const GpuMesh& Get(const Mesh& mesh, long frame);
    // Frees entries unused since `frame - keepFrames`.
    void Trim(long frame, long keepFrames = 120);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GpuMesh gpu;
        uint64_t hash = 0;
        long checkedFrame = -1;
    };
    static uint64_t Hash(const Mesh& mesh);
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace bloom::render
