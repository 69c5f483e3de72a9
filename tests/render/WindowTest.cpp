#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE  // GL comes from render/Gl.h (ES 3), not the desktop headers
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <vector>

#include "RenderFixture.h"
#include "render/Gl.h"

using namespace bloom;
using namespace bloom::testing;

// Showing a picture in a real window: the view letterboxed, the bars black.
// Needs a display (the test command runs under a virtual X server).
TEST(WindowPresent, ShowsThePictureLetterboxedWithBlackBars) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_TRUE(glfwInit());
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(400, 320, "bloomrun test", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
    {
        Screen::Current() = Screen{180, 320};
        Runtime rt;
        GameObject& cam = rt.scene().CreateObject("Camera");
        cam.AddComponent<Camera>().backgroundColor = {0.9f, 0.2f, 0.2f, 1};
        render::Renderer renderer(BLOOM_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf");
        renderer.Draw(rt.scene(), 180, 320);
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window, &fw, &fh);
        renderer.Present(fw, fh);
        std::vector<uint8_t> px(size_t(fw) * size_t(fh) * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        auto at = [&](int x, int y) { return &px[(size_t(y) * size_t(fw) + size_t(x)) * 4]; };
        // A 180 × 320 view in a 400 × 320 window: bars of 110 on each side.
        EXPECT_EQ(at(50, 160)[0], 0);
        EXPECT_EQ(at(350, 160)[0], 0);
        EXPECT_GT(at(200, 300)[0], 150);
        EXPECT_EQ(at(200, 300)[3], 255);  // the window shows opaque
    }
    glfwDestroyWindow(window);
    glfwTerminate();
}
