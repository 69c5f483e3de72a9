// The offscreen picture the renderer draws into: colour with alpha and depth,
// optionally multisampled and resolved into a plain colour buffer that can be
// read back or copied to a window.
#pragma once
#include <cstdint>
#include <vector>

#include "Gl.h"

namespace bloom::render {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes or remakes the buffers for this size and sample count (1: none), then binds it for drawing.
    void Bind(int width, int height, int samples);
    // Resolves the multisampled picture (if any) into the readable one.
    void Resolve();
    // Copies the resolved picture into framebuffer 0 at x, y, w, h, scaled with filtering.
    void BlitToWindow(int x, int y, int w, int h) const;
    // The resolved picture as RGBA bytes, top row first.
    void Read(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Free();
    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint drawFbo_ = 0, drawColor_ = 0, depth_ = 0;
    GLuint readFbo_ = 0, readColor_ = 0;  // the same as the draw ones without multisampling
};

}  // namespace bloom::render
