// A GL ES 3 context without a window, for screenshots and tests: EGL on
// Mesa's surfaceless platform (no display needed), else a small pbuffer on
// the default display. It is current from construction until destruction.
#pragma once

namespace bloom::render {

class OffscreenContext {
public:
    // Throws std::runtime_error saying what EGL refused when no context can be made.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current again (after another one was).
    void MakeCurrent();
    // The driver's name for the renderer ("llvmpipe …"), for reports.
    const char* rendererName() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace bloom::render
