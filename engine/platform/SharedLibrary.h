// A system library opened on first use instead of linked at start (sound,
// GL, the window system, ICU), so a headless run loads none of them.
#pragma once
#include <dlfcn.h>

namespace bloom {

class SharedLibrary {
public:
    // Opens `file` (nothing when it is missing); it stays loaded for the life
    // of the program, as the calls found in it are kept.
    explicit SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {}

    bool open() const { return handle_ != nullptr; }

    // Sets `slot` to the call exported as `name`; false (slot null) when the
    // library or the call is missing.
    template <class Call>
    bool Find(Call*& slot, const char* name) const {
        slot = handle_ ? reinterpret_cast<Call*>(dlsym(handle_, name)) : nullptr;
        return slot != nullptr;
    }

private:
    void* handle_;
};

}  // namespace bloom
