#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/anim/Animator.h"

using namespace bloom;
using namespace bloom::testing;

namespace {

class RendererWorld : public RenderTest {};

// The middle of the picture, where a shape at the origin shows.
constexpr int kCx = RenderTest::kWidth / 2, kCy = RenderTest::kHeight / 2;

double RedAtCentre(const Picture& p) { return p.Share(kCx - 12, kCy - 12, kCx + 12, kCy + 12, Reddish); }

}  // namespace

TEST_F(RendererWorld, SkyRunsFromAPaleHorizonUpToTheCameraBackground) {
    Camera& camera = AddCamera({0.2f, 0.4f, 0.9f, 1});
    camera.transform().SetEulerAngles({-20, 0, 0});  // looking up, the horizon low in the picture
    const Picture p = Draw();
    const int horizon = int(camera.WorldToScreenPoint(camera.transform().position() + Vec3{0, 0, 1000}).y);
    ASSERT_GT(horizon, 2);
    const Rgb top = p.At(kCx, kHeight - 2);
    const Rgb low = p.At(kCx, horizon + 1);
    EXPECT_NEAR(top.b, 0.9 * 255, 40);
    EXPECT_LT(top.r, 110);
    EXPECT_GT(low.Brightness(), top.Brightness() + 40);  // pale at the horizon
    EXPECT_GT(p.DistinctColours(), 4);
}

// The sky is left out when one ground layer hides all of it; wherever a pixel
// of it could show it is drawn.
TEST_F(RendererWorld, TheSkyIsLeftOutOnlyWhenAGroundLayerCoversTheWholeView) {
    struct Case {
        const char* what;
        float cameraHeight;  // looking at the origin from 10 units behind
        float side, turn;    // the red ground plane's size and its turn about the vertical
        bool covered;
    };
    const Case cases[] = {
        {"a broad plane under a downward look", 10, 400, 0, true},
        {"the same turned a quarter", 10, 400, 90, true},
        {"a plane whose box covers the view but whose corners are turned away", 10, 40, 45, false},
        {"a plane ending inside the view", 10, 30, 0, false},
        {"a low look that sees the horizon", 0.5f, 400, 0, false},
    };
    Camera& camera = AddCamera({0.2f, 0.4f, 0.9f, 1});
    MeshRenderer& ground = AddShape("Ground", "Plane", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.transform().SetPosition({0, c.cameraHeight, -10});
        camera.transform().LookAt({0, 0, 0});
        ground.transform().SetLocalScale({c.side, 1, c.side});
        ground.transform().SetLocalEulerAngles({0, c.turn, 0});
        const Picture p = Draw();
        if (c.covered) {
            EXPECT_GT(p.Share(Reddish), 0.999);
            EXPECT_EQ(renderer().stats().drawCalls, 1);  // the plane alone
        } else {
            // Sky colour shows wherever the plane does not reach.
            EXPECT_GT(p.Share([](Rgb px) { return px.b > px.r; }), 0.005);
            EXPECT_EQ(renderer().stats().drawCalls, 2);
        }
    }
}

// A ground layer lying under a higher one is drawn only round it: the picture
// shows the higher one where it lies, the lower one everywhere else, and never
// a pixel of the background between them, however the two lie and are seen.
TEST_F(RendererWorld, AGroundLayerUnderAHigherOneShowsRoundItWithoutGaps) {
    struct Case {
        const char* what;
        float height;          // the camera's, looking at the origin from 10 units behind
        Vec3 at, size;         // the higher (red) plane's centre and size; the lower (green) one is 400 across
        float lowerTurn;       // the lower one's turn about the vertical
    };
    const Case cases[] = {
        {"a path down the middle", 6, {0, 0, 50}, {4, 1, 120}, 0},
        {"a path seen from low", 1.5f, {0, 0, 50}, {4, 1, 120}, 0},
        {"a patch off to one side", 8, {3, 0.01f, 5}, {3, 1, 3}, 0},
        {"a path running past the lower one's end", 6, {0, 0, 150}, {4, 1, 200}, 0},
        {"the lower one turned a quarter", 6, {0, 0, 50}, {4, 1, 120}, 90},
        {"the higher one as broad as the lower one", 6, {0, 0, 0}, {400, 1, 400}, 0},
    };
    Camera& camera = AddCamera({0.1f, 0.2f, 0.95f, 1});
    MeshRenderer& lower = AddShape("Meadow", "Plane", {0, -0.01f, 0}, {0.2f, 0.8f, 0.2f, 1});
    lower.transform().SetLocalScale({400, 1, 400});
    MeshRenderer& higher = AddShape("Path", "Plane", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    auto greenish = [](Rgb c) { return c.g > 120 && c.g > c.r * 2 && c.g > c.b * 2; };
    auto bluish = [](Rgb c) { return c.b > c.r + 30 && c.b > c.g + 30; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.transform().SetPosition({0, c.height, -10});
        camera.transform().LookAt({0, 0, 0});
        lower.transform().SetLocalEulerAngles({0, c.lowerTurn, 0});
        higher.transform().SetLocalPosition(c.at);
        higher.transform().SetLocalScale(c.size);  // a plane is one unit across
        const Picture p = Draw();
        // Up to 30 units out (short of the fog and the lower one's far edge) only the two planes show.
        const int band = int(camera.WorldToScreenPoint({0, 0, 30}).y);
        ASSERT_GT(band, 20);
        EXPECT_EQ(p.Share(0, 0, kWidth, band, bluish), 0);
        EXPECT_GT(p.Share(0, 0, kWidth, band, [&](Rgb px) { return Reddish(px) || greenish(px); }), 0.999);
        // The higher one where it lies; the lower one beside it.
        const float z = std::clamp(10.0f, c.at.z - c.size.z * 0.5f + 1, c.at.z + c.size.z * 0.5f - 1);
        const Vec3 on = camera.WorldToScreenPoint({c.at.x, 0, z});
        EXPECT_TRUE(Reddish(p.At(int(on.x), int(on.y))));
        if (c.size.x < 100) {
            const Vec3 beside = camera.WorldToScreenPoint({c.at.x + c.size.x * 0.5f + 1, 0, z});
            EXPECT_TRUE(greenish(p.At(int(beside.x), int(beside.y))));
        }
    }
}

TEST_F(RendererWorld, MeshShowsItsMaterialColourTimesItsVertexColours) {
    AddCamera();
    MeshRenderer& plain = AddShape("Red", "Cube", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    (void)plain;
    // White material, vertex colours from green at the bottom to green at the top: green.
    MeshRenderer& tinted = AddShape("Green", "Sphere", {-3, 0, 0}, Color::White());
    tinted.gradientBottom = tinted.gradientTop = {0.1f, 0.8f, 0.1f, 1};
    const Picture p = Draw();
    EXPECT_GT(RedAtCentre(p), 0.9);
    const Vec3 green = Camera::main(rt.scene())->WorldToScreenPoint({-3, 0, 0});
    const Rgb c = p.At(int(green.x), int(green.y));
    EXPECT_GT(c.g, c.r * 2);
    EXPECT_GT(c.g, c.b * 2);
}

TEST_F(RendererWorld, CornersAtOnePointKeepTheirOwnColours) {
    // Two squares facing the camera side by side, red and blue, their corners on
    // the shared edge at the same points with the same normals but not the same
    // colours: each square stays its own colour up to that edge.
    AddCamera();
    Mesh mesh;
    const Vec3 facing{0, 0, -1};
    auto square = [&](float x0, float x1, Color c) {
        const uint32_t first = uint32_t(mesh.vertices.size());
        for (Vec3 v : {Vec3{x0, -1, 0}, Vec3{x1, -1, 0}, Vec3{x1, 1, 0}, Vec3{x0, 1, 0}}) {
            mesh.vertices.push_back(v);
            mesh.normals.push_back(facing);
            mesh.colors.push_back(c);
        }
        // Wound to face along the normal, as the primitives are.
        mesh.triangles.insert(mesh.triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    };
    square(-2, 0, {0.9f, 0.1f, 0.1f, 1});
    square(0, 2, {0.1f, 0.1f, 0.9f, 1});
    MeshRenderer& r = AddShape("Squares", "", {0, 0, 0}, Color::White());
    r.SetMesh(&mesh);
    const Picture p = Draw();
    const Camera& camera = *Camera::main(rt.scene());
    for (float x : {-1.0f, -0.15f, 0.15f, 1.0f}) {
        const Vec3 at = camera.WorldToScreenPoint({x, 0, 0});
        const Rgb c = p.At(int(at.x), int(at.y));
        if (x < 0)
            EXPECT_TRUE(Reddish(c)) << "x " << x << ": " << c.r << " " << c.g << " " << c.b;
        else
            EXPECT_TRUE(c.b > 120 && c.b > c.r * 2) << "x " << x << ": " << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(RendererWorld, DissolveFadesTheMeshFromWholeToGone) {
    AddCamera();
    MeshRenderer& cube = AddShape("Cube", "Cube", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    cube.gameObject().transform().SetLocalScale({2, 2, 2});
    struct Case {
        float dissolve;
        double minRed, maxRed;
    };
    for (const Case& c : {Case{0, 0.95, 1.0}, Case{0.5, 0.1, 0.9}, Case{1, 0.0, 0.0}}) {
        cube.material.SetFloat("_Dissolve", c.dissolve);
        const double red = RedAtCentre(Draw());
        EXPECT_GE(red, c.minRed) << "dissolve " << c.dissolve;
        EXPECT_LE(red, c.maxRed) << "dissolve " << c.dissolve;
    }
}

TEST_F(RendererWorld, HiddenRenderersDrawNothing) {
    AddCamera();
    MeshRenderer& disabled = AddShape("Disabled", "Cube", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    disabled.SetEnabled(false);
    GameObject& parent = rt.scene().CreateObject("Off");
    AddShape("UnderInactive", "Cube", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, &parent.transform());
    parent.SetActive(false);
    AddShape("Clear", "Cube", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 0});
    AddShape("NoSuchMesh", "Teapot", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    EXPECT_EQ(RedAtCentre(Draw()), 0);
    EXPECT_EQ(renderer().stats().meshes, 0);
}

TEST_F(RendererWorld, SeeThroughMaterialsBlendWithWhatIsBehind) {
    AddCamera();
    AddShape("Back", "Cube", {0, 0, 3}, {0.1f, 0.1f, 0.9f, 1}).transform().SetLocalScale({4, 4, 1});
    AddShape("Glass", "Cube", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 0.5f});
    const Rgb c = Draw().At(kCx, kCy);
    EXPECT_GT(c.r, 60);
    EXPECT_GT(c.b, 60);
}

TEST_F(RendererWorld, BlobShadowDarkensTheGroundOnceUnderOverlappingCasters) {
    Camera& camera = AddCamera();
    camera.transform().SetPosition({0, 10, -4});  // looking steeply down
    camera.transform().LookAt({0, 0, 0});
    AddShape("Ground", "Cube", {0, -0.5f, 0}, {0.9f, 0.9f, 0.8f, 1}).transform().SetLocalScale({20, 1, 20});
    MeshRenderer& a = AddShape("A", "Sphere", {0, 1.5f, 0}, {0.2f, 0.8f, 0.2f, 1});
    MeshRenderer& b = AddShape("B", "Sphere", {0, 1.5f, 0.05f}, {0.2f, 0.8f, 0.2f, 1});
    // A spot of ground inside the shadow that the hovering balls do not hide.
    const Vec3 px = camera.WorldToScreenPoint({0.25f, 0, 0});
    const int x = int(px.x), y = int(px.y);
    const int lit = Draw().At(x, y).Brightness();
    a.castShadow = true;
    const int one = Draw().At(x, y).Brightness();
    b.castShadow = true;
    const int two = Draw().At(x, y).Brightness();
    EXPECT_LT(one, lit - 40);
    EXPECT_NEAR(two, one, 3);  // overlaps take the darker, never add up
}

TEST_F(RendererWorld, PartsOfOneAnimatedModelCastOneShadow) {
    AddCamera();
    AddShape("Ground", "Cube", {0, -0.5f, 0}, {0.9f, 0.9f, 0.8f, 1}).transform().SetLocalScale({20, 1, 20});
    GameObject& model = rt.scene().CreateObject("Model");
    model.AddComponent<Animator>();
    for (float x : {-0.6f, 0.6f})
        AddShape("Leg", "Capsule", {x, 0.5f, 0}, Color::White(), &model.transform()).castShadow = true;
    Draw();
    EXPECT_EQ(renderer().stats().shadows, 1);
}

TEST_F(RendererWorld, ThreeDLabelsShowTheirTextInTheWorld) {
    AddCamera();
    AddShape("Box", "Cube", {0, 0, 0.6f}, {0.1f, 0.1f, 0.3f, 1}).transform().SetLocalScale({3, 2, 1});
    GameObject& o = rt.scene().CreateObject("Label");
    o.transform().SetPosition({0, 0, 0});
    TextMesh& label = o.AddComponent<TextMesh>();
    label.characterSize = 1;
    label.SetText("x10");
    const Picture with = Draw();
    label.SetText("");
    const Picture without = Draw();
    EXPECT_GT(with.Share(kCx - 40, kCy - 20, kCx + 40, kCy + 20, Bright), 0.05);
    EXPECT_EQ(without.Share(kCx - 40, kCy - 20, kCx + 40, kCy + 20, Bright), 0);
}

TEST_F(RendererWorld, ParticlesShowAsBillboardsOfTheirColour) {
    AddCamera({0.05f, 0.05f, 0.1f, 1});
    GameObject& o = rt.scene().CreateObject("Sparks");
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.startSpeed = 0;
    ps.startSize = 1;
    ps.startLifetime = 10;
    ps.startColor = {1, 0.1f, 0.1f, 1};
    ps.shape = ParticleShape::Sphere;
    ps.radius = 0.5f;
    ps.playOnAwake = false;
    ps.Emit(20);
    ps.Simulate(1);
    EXPECT_GT(Draw().Share(kCx - 30, kCy - 30, kCx + 30, kCy + 30, Reddish), 0.05);
}

TEST_F(RendererWorld, CanvasUnderASceneObjectIsDrawnInTheWorld) {
    AddCamera({0.05f, 0.05f, 0.1f, 1});
    GameObject& holder = rt.scene().CreateObject("Woman");
    holder.transform().SetPosition({2, 0, 0});
    GameObject& canvas = rt.scene().CreateObject("RankCanvas", &holder.transform());
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().sizeDelta = {200, 100};
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 × 1 world units
    GameObject& bar = rt.scene().CreateObject("Bar", &canvas.transform());
    RectTransform& r = bar.AddComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    bar.AddComponent<Image>().color = {1, 0.1f, 0.1f, 1};
    const Picture p = Draw();
    const Vec3 at = Camera::main(rt.scene())->WorldToScreenPoint({2, 0, 0});
    EXPECT_GT(p.Share(int(at.x) - 5, int(at.y) - 5, int(at.x) + 5, int(at.y) + 5, Reddish), 0.9);
    EXPECT_EQ(p.Share(0, 0, kWidth / 3, kHeight, Reddish), 0);  // not laid over the screen
}

TEST_F(RendererWorld, OutlinedMeshesGetADarkEdgeOfTheirOwnHueRoundTheirSilhouette) {
    // Two white balls on a blue sky, only the left one marked; a thin ball far off is too small to carry one.
    AddCamera({0.3f, 0.5f, 0.8f, 1});
    MeshRenderer& marked = AddShape("Marked", "Sphere", {-1.6f, 0, 0}, {1, 0.9f, 0.9f, 1});
    marked.outline = true;
    AddShape("Plain", "Sphere", {1.6f, 0, 0}, {1, 0.9f, 0.9f, 1});
    const Picture p = Draw();
    // Walk out from each ball's middle along the picture's row until the sky: the last pixels crossed.
    auto darkestOnTheWayOut = [&](int x, int step) {
        int darkest = 255;
        for (int i = 0; i < 60; ++i, x += step) {
            const Rgb c = p.At(x, kCy);
            darkest = std::min(darkest, c.Brightness());
            if (c.b > c.r + 60) break;  // the sky
        }
        return darkest;
    };
    const Camera* camera = Camera::main(rt.scene());
    const int left = int(camera->WorldToScreenPoint({-1.6f, 0, 0}).x);
    const int right = int(camera->WorldToScreenPoint({1.6f, 0, 0}).x);
    EXPECT_LT(darkestOnTheWayOut(left, -1), 80) << "a dark edge";
    EXPECT_GT(darkestOnTheWayOut(right, 1), 100) << "no edge where none is asked for";
    const Rgb edge = p.At(left, kCy);
    EXPECT_GT(edge.Brightness(), 150) << "the ball itself stays light";
}
