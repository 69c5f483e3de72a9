/*
 * Fills the renderer's GL pointers on the first LoadGl call and keeps the result.
 */
#include "Gl.h"

#ifndef __EMSCRIPTEN__
#include "engine/platform/SharedLibrary.h"

namespace bloom::render {

bool LoadGl() {
    static const bool loaded = [] {
        const SharedLibrary library("libGLESv2.so.2");
        bool all = library.open();
// Find stands before && so one missing call does not end the search.
#define BLOOM_GL_FIND(name) all = library.Find(name, #name) && all;
        BLOOM_GL_CALLS(BLOOM_GL_FIND)
#undef BLOOM_GL_FIND
        return all;
    }();
    return loaded;
}

}  // namespace bloom::render
#endif
