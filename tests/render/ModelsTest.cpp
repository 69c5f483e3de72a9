// The shipped models as the player sees them: each bouquet look drawn alone
// must read as itself, unlike every other.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "app/GameSession.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/platform/ContentFiles.h"
#include "game/register.h"

using namespace bloom;
using namespace bloom::testing;

namespace {

constexpr int kBins = 4;  // per channel
using Histogram = std::array<double, kBins * kBins * kBins>;

// The colours of the pixels that differ from the background, as shares of them.
Histogram ColoursOf(const Picture& p, Rgb background) {
    Histogram h{};
    double n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.At(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) < 24)
                continue;
            h[size_t((c.r * kBins / 256) * kBins * kBins + (c.g * kBins / 256) * kBins + c.b * kBins / 256)] += 1;
            n += 1;
        }
    for (double& v : h) v = n > 0 ? v / n : 0;
    return h;
}

double Distance(const Histogram& a, const Histogram& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d;
}

class Models : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!std::filesystem::exists(BLOOM_SOURCE_DIR "/content/prefabs/bouquet.json")) GTEST_SKIP() << "no content";
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
    }
    ComponentRegistry registry;
    DiskContentFiles files{BLOOM_SOURCE_DIR "/content"};
    PrefabLibrary library{files, registry};
};

}  // namespace

TEST_F(Models, EachBouquetLookIsDistinctFromTheOthers) {
    // As the runner's camera sees a bouquet on the hand: from behind and above.
    Camera& camera = AddCamera({0.98f, 0.9f, 0.94f, 1});
    camera.transform().SetPosition({0, 2.6f, -3.2f});
    camera.transform().LookAt({0, 0.3f, 0});
    GameObject& bouquet = rt.scene().Instantiate(library.Get("prefabs/bouquet.json"));
    bouquet.transform().SetPosition({0, 0.4f, 0});
    std::vector<Histogram> looks;
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < 6; ++i) {
            Transform* look = bouquet.transform().Find("Look" + std::to_string(i));
            ASSERT_NE(look, nullptr) << i;
            look->gameObject().SetActive(i == k);
        }
        const Picture p = Draw();
        const Rgb background = p.At(2, 2);
        // It fills a fair part of the view, and its colours are its own.
        EXPECT_GT(p.Share([&](Rgb c) {
            return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) >= 24;
        }),
                  0.02)
            << "look " << k;
        looks.push_back(ColoursOf(p, background));
    }
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(Distance(looks[a], looks[b]), 0.5) << "looks " << a << " and " << b;
}
