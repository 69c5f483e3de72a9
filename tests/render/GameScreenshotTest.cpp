#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "app/GameSession.h"
#include "app/Screenshot.h"
#include "app/Trace.h"
#include "engine/core/Observe.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/PrizeCanvas.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"
#include "game/ui/DragHint.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/UIManager.h"

using namespace bloom;
using namespace bloom::testing;

namespace {

// Level 1 on autopilot from a fresh save, photographed at moments of its phases.
class GameScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(BLOOM_SOURCE_DIR "/content/scenes/Game.json")) GTEST_SKIP() << "no game content";
        app::Options o;
        o.saveDir = (std::filesystem::temp_directory_path() / "bloomrun-render-test-save").string();
        std::filesystem::remove_all(o.saveDir);
        Observe::SetSink(&trace);
        run = std::make_unique<app::ScreenshotRun>(o);
    }
    void TearDown() override {
        run.reset();
        Observe::SetSink(nullptr);
    }
    // Plays on until the level reaches `phase`, then `after` seconds more, and takes the picture.
    Picture ShootIn(const std::string& phase, double after) {
        for (int i = 0; i < 400 && trace.phase() != phase; ++i) run->PlayTo(Time::Now().time + 0.25);
        EXPECT_EQ(trace.phase(), phase);
        run->PlayTo(Time::Now().time + after);
        return Picture{run->width(), run->height(), run->pixels()};
    }
    // The share of bright pixels where a text is drawn: its screen rectangle, or,
    // on a canvas in the world, the picture of that canvas's rectangle.
    double BrightIn(const Picture& p, const Text* text) {
        EXPECT_TRUE(text && text->isLive() && text->rectTransform());
        if (!text || !text->rectTransform()) return 0;
        Rect r = text->rectTransform()->ScreenRect();
        const Canvas* canvas = text->rectTransform()->canvas();
        if (canvas && canvas->transform().parent()) {
            const RectTransform* area = canvas->gameObject().GetComponent<RectTransform>();
            const Camera* camera = Camera::main(run->session().scene());
            if (!area || !camera) return 0;
            Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
            for (float sx : {-0.5f, 0.5f})
                for (float sy : {-0.5f, 0.5f}) {
                    const Vec3 corner =
                        canvas->transform().TransformPoint({sx * area->sizeDelta.x, sy * area->sizeDelta.y, 0});
                    const Vec3 at = camera->WorldToScreenPoint(corner);
                    lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
                    hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
                }
            r = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        return p.Share(int(r.xMin()), int(r.yMin()), int(r.xMax()), int(r.yMax()), Bright);
    }
    // Where a point of the world lands in the picture; false when behind the camera or outside the frame.
    bool InFrame(Vec3 world, Vec3* at = nullptr) {
        const Camera* camera = Camera::main(run->session().scene());
        if (!camera) return false;
        const Vec3 p = camera->WorldToScreenPoint(world);
        if (at) *at = p;
        return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= float(run->width()) && p.y <= float(run->height());
    }
    Color MaterialOf(std::string_view object) {
        GameObject* o = run->session().scene().Find(object);
        MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
        if (!r) ADD_FAILURE() << "no renderer on " << object;
        return r ? r->material.color : Color{};
    }

    app::Trace trace{"", app::Trace::Report::None};
    std::unique_ptr<app::ScreenshotRun> run;
};

// The picture is no blank: many colours, and no colour covers nearly all of it.
void ExpectAPicture(const Picture& p) {
    EXPECT_GT(p.DistinctColours(), 60);
    const Rgb corner = p.At(0, 0);
    EXPECT_LT(p.Share([&](Rgb c) {
        return std::abs(c.r - corner.r) < 8 && std::abs(c.g - corner.g) < 8 && std::abs(c.b - corner.b) < 8;
    }),
              0.9);
}

// Lit pixels of a material's hue: the same proportions of red, green and blue within a tolerance.
bool SameHue(Rgb c, Color m) {
    const float sum = float(c.r + c.g + c.b), msum = m.r + m.g + m.b;
    if (sum < 60 || msum <= 0) return false;
    return std::fabs(float(c.r) / sum - m.r / msum) < 0.05f && std::fabs(float(c.g) / sum - m.g / msum) < 0.05f &&
           std::fabs(float(c.b) / sum - m.b / msum) < 0.05f;
}

}  // namespace

TEST_F(GameScreenshots, MenuShowsTheWorldAndItsTexts) {
    const Picture p = ShootIn("Ready", 0.1);
    ExpectAPicture(p);
    ASSERT_NE(UIManager::I, nullptr);
    ASSERT_NE(UIManager::I->pnl.mainMenu, nullptr);
    std::vector<Text*> texts;
    UIManager::I->pnl.mainMenu->gameObject().GetComponentsInChildren(texts);
    int shown = 0;
    for (const Text* t : texts)
        if (!t->text().empty() && t->EffectiveAlpha() > 0.5f) shown += BrightIn(p, t) > 0.03;
    EXPECT_GT(shown, 0);
}

TEST_F(GameScreenshots, WalkingShowsTheWomanLowInTheMiddleWithHerRankAndTheLevel) {
    const Picture p = ShootIn("Walking", 4);
    ExpectAPicture(p);
    // She walks in the lower half, near the middle, and her colours show there.
    ASSERT_NE(PlayerController::I, nullptr);
    const Camera* camera = Camera::main(run->session().scene());
    ASSERT_NE(camera, nullptr);
    const Vec3 feet = camera->WorldToScreenPoint(PlayerController::I->transform().position());
    EXPECT_LT(feet.y, p.height / 2);
    EXPECT_NEAR(feet.x, p.width / 2, p.width / 3);
    const Color torso = MaterialOf("Torso");
    const int x = int(feet.x), y = int(feet.y);
    EXPECT_GT(p.Share(x - 50, y, x + 50, y + 150, [&](Rgb c) { return SameHue(c, torso); }), 0.02);
    // The level title and the rank label, white with a dark rim, where the interface puts them.
    ASSERT_NE(UIManager::I, nullptr);
    EXPECT_EQ(UIManager::I->txt.level->text(), "LEVEL 1");
    EXPECT_GT(BrightIn(p, UIManager::I->txt.level), 0.03);
    EXPECT_GT(BrightIn(p, PlayerController::I->txtLevelName), 0.03);
}

TEST_F(GameScreenshots, LevelEndShowsTheCubesWithTheirLabels) {
    const Picture p = ShootIn("Finishing", 1.5);
    ExpectAPicture(p);
    // At least one "x…" label in view shows bright pixels round its place.
    std::vector<TextMesh*> labels;
    run->session().scene().FindAll(labels);
    const Camera* camera = Camera::main(run->session().scene());
    ASSERT_NE(camera, nullptr);
    int inView = 0, shown = 0;
    for (const TextMesh* l : labels) {
        if (!l->isLive() || l->text().empty() || l->text()[0] != 'x') continue;
        const Vec3 at = camera->WorldToScreenPoint(l->transform().position());
        if (at.z <= 0 || at.x < 10 || at.y < 10 || at.x > p.width - 10 || at.y > p.height - 10) continue;
        ++inView;
        shown += p.Share(int(at.x) - 12, int(at.y) - 8, int(at.x) + 12, int(at.y) + 8, Bright) > 0.05;
    }
    EXPECT_GT(inView, 0);
    EXPECT_GT(shown, 0);
}

TEST_F(GameScreenshots, HandOverKeepsTheWomanAndTheFlyingBouquetsInViewThenReturnsToTheRig) {
    // Mid-throw: she stands in the picture, her colours show, and bouquets are in the air in view.
    const Picture p = ShootIn("HandingOver", 6.5);
    ExpectAPicture(p);
    ASSERT_NE(PlayerController::I, nullptr);
    Vec3 feet;
    ASSERT_TRUE(InFrame(PlayerController::I->transform().position(), &feet));
    const Color torso = MaterialOf("Torso");
    EXPECT_GT(p.Share(int(feet.x) - 50, int(feet.y), int(feet.x) + 50, int(feet.y) + 150,
                      [&](Rgb c) { return SameHue(c, torso); }),
              0.02);
    std::vector<StackObjects*> bouquets;
    run->session().scene().FindAll(bouquets);
    int flying = 0;
    for (const StackObjects* b : bouquets)
        if (b->isLive() && b->isCollected && b->transform().position().y > 2 && InFrame(b->transform().position()))
            ++flying;
    EXPECT_GT(flying, 0);
    // The runner half starts from the rig's own view: the camera is back where it sits on the rig.
    ShootIn("Running", 0);
    const Camera* camera = Camera::main(run->session().scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform().localPosition(), Vec3::Zero());
    EXPECT_EQ(camera->transform().localRotation(), Quat::Identity());
}

TEST_F(GameScreenshots, SuccessShowsTheHandOnTheMoneyColumnBetweenTheResultAndThePrize) {
    const Picture p = ShootIn("Success", 0.9);
    ExpectAPicture(p);
    ASSERT_NE(LevelEnd::I, nullptr);
    ASSERT_NE(StackController::I, nullptr);
    ASSERT_NE(StackController::I->handObj, nullptr);
    Vec3 top, hand;
    ASSERT_TRUE(InFrame(LevelEnd::I->GetMoneyPos()->position(), &top));
    ASSERT_TRUE(InFrame(StackController::I->handObj->transform().position(), &hand));
    // Below the result's panel and above the prize, so neither covers the column's top.
    ASSERT_NE(UIManager::I, nullptr);
    ASSERT_NE(UIManager::I->txt.result, nullptr);
    const Rect result = UIManager::I->txt.result->rectTransform()->ScreenRect();
    std::vector<PrizeCanvas*> prizes;
    run->session().scene().FindAll(prizes);
    ASSERT_EQ(prizes.size(), 1u);
    const RectTransform* prize = prizes[0]->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(prize, nullptr);
    for (const Vec3& at : {top, hand}) {
        EXPECT_LT(at.y, result.yMin());
        EXPECT_GT(at.y, prize->ScreenRect().yMax());
    }
}

TEST_F(GameScreenshots, TheFirstLevelHintsTheDragUntilSheIsSteeredAndTheProgressBarFollowsTheRoad) {
    std::vector<DragHint*> hints;
    run->session().scene().FindAll(hints);
    ASSERT_EQ(hints.size(), 1u);
    const DragHint& hint = *hints[0];
    ASSERT_NE(hint.group, nullptr);
    // Hidden on the menu; shown once she walks under the player's control, before any sideways drag.
    ShootIn("Ready", 0.1);
    EXPECT_EQ(hint.group->alpha(), 0);
    EXPECT_FLOAT_EQ(LevelProgress::Progress(), 0);
    ShootIn("Walking", 0.5);
    EXPECT_FALSE(hint.isDone());
    EXPECT_GT(hint.group->alpha(), 0.9f);
    const float walked = LevelProgress::Progress();
    EXPECT_GT(walked, 0);
    EXPECT_LT(walked, 0.1f);
    // The autopilot steers her to the flowers: the hint is gone for good. Half the bar is the walk.
    ShootIn("HandingOver", 0);
    EXPECT_TRUE(hint.isDone());
    EXPECT_EQ(hint.group->alpha(), 0);
    EXPECT_NEAR(LevelProgress::Progress(), 0.5f, 0.02f);
    ShootIn("Running", 0);
    EXPECT_NEAR(LevelProgress::Progress(), 0.5f, 0.02f);
    ShootIn("Finishing", 0);
    EXPECT_FLOAT_EQ(LevelProgress::Progress(), 1);
}
