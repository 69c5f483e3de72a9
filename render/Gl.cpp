#include "Gl.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

namespace bloom::render {

bool LoadGl() {
    static const bool loaded = [] {
        void* library = dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        bool all = true;
#define BLOOM_GL_FIND(name)                                                \
    name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    all = all && name;
        BLOOM_GL_CALLS(BLOOM_GL_FIND)
#undef BLOOM_GL_FIND
        return all;  // the library stays loaded for the life of the program
    }();
    return loaded;
}

}  // namespace bloom::render
#endif
