/*
 * Owns the framebuffers of an offscreen picture, one to draw into and one to read from. Bind must
 * come first, and Resolve must follow the drawing before BlitToWindow or Read, because those two
 * take the read side. Without multisampling both sides are the same GL objects, and Resolve has
 * nothing to do. All the work needs a current GL context, the destructor's included.
 */
#include "RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bloom::render {

RenderTarget::~RenderTarget() { Free(); }

void RenderTarget::Free() {
    // The read names may equal the draw names, so they are compared before the draw ones are
    // deleted and zeroed; otherwise one object would be deleted twice.
    if (readFbo_ && readFbo_ != drawFbo_) glDeleteFramebuffers(1, &readFbo_);
    if (readColor_ && readColor_ != drawColor_) glDeleteRenderbuffers(1, &readColor_);
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Free harmless.
    drawFbo_ = drawColor_ = depth_ = readFbo_ = readColor_ = 0;
    width_ = height_ = samples_ = 0;
}

void RenderTarget::Bind(int width, int height, int samples) {
    if (width != width_ || height != height_ || samples != samples_) {
        Free();
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        if (samples > maxSamples) samples = maxSamples;
        if (samples < 1) samples = 1;
        width_ = width;
        height_ = height;
        samples_ = samples;
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glGenRenderbuffers(1, &drawColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
        // A count of 0 asks for plain storage. Colour and depth must use the same count, or the
        // framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the GL driver refuses a " + std::to_string(width) + "x" + std::to_string(height) +
                                     " picture to draw into");
        if (samples > 1) {
            // The read side gets colour only, since depth is never resolved or read back.
            glGenFramebuffers(1, &readFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, readFbo_);
            glGenRenderbuffers(1, &readColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, readColor_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, readColor_);
        } else {
            readFbo_ = drawFbo_;
            readColor_ = drawColor_;
        }
    }
    // Needed even after a rebuild, which can leave the read framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() {
    if (readFbo_ == drawFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
    // Copying from a multisampled to a plain framebuffer averages the samples; GL requires both
    // rectangles to be the same size for it.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void RenderTarget::BlitToWindow(int x, int y, int w, int h) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size the pixels are copied exactly; filtering is used only when scaling.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                      w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
    // Leaves the window's framebuffer bound, so Bind is needed before drawing into the picture
    // again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Read(std::vector<uint8_t>& rgba) const {
    rgba.resize(size_t(width_) * size_t(height_) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, readFbo_);
    // Rows must be tightly packed to match the buffer size: an alignment of 8 would pad a 3-pixel
    // row from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; pictures are stored top row first.
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with height 5, rows 0 and 4 then 1 and 3 trade places and
    // the middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height_ - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

}  // namespace bloom::render
