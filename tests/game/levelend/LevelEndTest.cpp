/*
 * Tests the end stretch of a level: the points handed out to the stack, the row of multiplier
 * cubes, the anchors behind it and the tower of earning boxes. Most tests let RunnerScene load a
 * LevelEnd from data and run one frame before looking, because the layout is inspected as it
 * stands after that frame. The last two only read or load documents, and check that values the
 * layout could not work with are refused before any object exists.
 */
#include <gtest/gtest.h>

#include <set>

#include "../stack/RunnerScene.h"
#include "engine/data/DataError.h"
#include "engine/data/Document.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"
#include "game/levelend/EarningBox.h"
#include "game/levelend/LevenEndTrigger.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// Blended colours are float results, so each channel gets a small tolerance instead of an exact
// comparison.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-6);
    EXPECT_NEAR(got.g, want.g, 1e-6);
    EXPECT_NEAR(got.b, want.b, 1e-6);
    EXPECT_NEAR(got.a, want.a, 1e-6);
}

}  // namespace

TEST(LevelEnd, EndPointsGoOutInOrderThenNoneAndOnlyTheFirstRequestStartsTheEnd) {
    // With no points at all the first request returns null, yet it still has to start the end
    // sequence.
    for (int points : {0, 3}) {
        SCOPED_TRACE(points);
        RunnerScene s;
        LevelEnd& end = s.LoadLevelEnd(0, points);
        s.rt.Frame(RunnerScene::kFrame);
        s.Stacked(4);
        s.hand.SetAnimation(1);

        std::vector<Transform*> got;
        for (int i = 0; i < 5; ++i) {
            got.push_back(end.GetNextEndPoint());
            // After the first request the stack and the animation are changed on purpose. A second
            // start would take a new totalCount and put the animation back to 0, which the checks
            // after the loops would notice.
            if (i == 0) {
                EXPECT_EQ(s.hand.totalCount, 4);
                EXPECT_EQ(s.hand.currentAnimID, 0) << "the end sequence began";
                s.Stacked(1);
                s.hand.SetAnimation(1);
            }
        }
        for (int i = 0; i < 5; ++i) {
            // With 3 points, requests 0 to 2 give Point0 to Point2 and requests 3 and 4 give null.
            GameObject* want = i < points ? s.rt.scene().Find("Point" + std::to_string(i)) : nullptr;
            EXPECT_EQ(got[size_t(i)], want ? &want->transform() : nullptr) << i;
        }
        EXPECT_EQ(s.hand.totalCount, 4) << "later requests start nothing again";
        EXPECT_EQ(s.hand.currentAnimID, 1);
    }
}

TEST(LevelEnd, EndWomenEachDrawStandOneOrTwo) {
    RunnerScene s;
    s.content.files.Set("levels/women.json", R"({"objects": [
      {"id": "w0", "components": [{"type": "Animator"}]}, {"id": "w1", "components": [{"type": "Animator"}]},
      {"name": "LevelEnd", "components": [{"type": "LevelEnd", "endWomanAnims": ["#w0", "#w1"],
        "earningColors": [[1, 1, 1], [0, 0, 0]]}]}]})");
    auto roots = LoadDocument(s.rt.scene(), s.content.library, "levels/women.json");
    std::set<int> seen;
    // Twenty rounds with two women make 40 draws. If both values are equally likely, seeing only
    // one of them has a chance of 2 in 2^40, so the test practically never fails by bad luck.
    for (int round = 0; round < 20; ++round) {
        roots[2]->GetComponent<LevelEnd>()->OnFirstEntered();
        for (int w : {0, 1}) seen.insert(roots[size_t(w)]->GetComponent<Animator>()->GetInteger("animSt"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(LevelEnd, LaysOutTenLabelledCubesAndItsAnchors) {
    RunnerScene s;
    LevelEnd& end = s.LoadLevelEnd(10, 0, R"("colorStart": [1, 1, 1, 1], "colorEnd": [0, 0, 0, 1],
        "earningColors": [[1, 1, 1], [0, 0, 0]],)");
    s.rt.Frame(RunnerScene::kFrame);

    std::vector<LevenEndTrigger*> cubes;
    s.rt.scene().FindAll(cubes);
    ASSERT_EQ(cubes.size(), 10u);
    for (size_t i = 0; i < cubes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cubes[i]->transform().parent(), &end.transform());
        // Cubes stand 6 apart starting at 4, so the first is at z 4 and the tenth at 6 * 9 + 4 =
        // 58.
        EXPECT_EQ(cubes[i]->transform().localPosition(), Vec3(0, 1.29f, 6.0f * float(i) + 4));
        EXPECT_EQ(cubes[i]->multiplier, float(i + 1));
        EXPECT_EQ(cubes[i]->txt->text(), "x" + std::to_string(i + 1));
    }
    // The blend is already one tenth along at the first cube, 1 - 0.1 = 0.9, and reaches colorEnd
    // at the tenth. Alpha is 0.9 on both, although both given colours have alpha 1.
    ExpectColor(cubes.front()->mr->material.color, {0.9f, 0.9f, 0.9f, 0.9f});
    ExpectColor(cubes.back()->mr->material.color, {0, 0, 0, 0.9f});

    const Transform& endPos = s.rt.scene().Find("endPos")->transform();
    EXPECT_EQ(endPos.localPosition(), Vec3(0, 0.5f, 61)) << "keeps its world height";
    Transform& hand = *end.GetHandEndPos();
    EXPECT_NEAR((hand.localPosition() - Vec3(0.3f, 3.2f, 79.91f)).Magnitude(), 0, 1e-4);
    Transform& boxes = *end.GetEarningPos();
    EXPECT_EQ(boxes.localPosition(), Vec3(0, 5.1f, 81));
    // The money anchor is tied to the tower's base, 2 below and 2 in front of it along z, compared
    // in world space.
    EXPECT_NEAR((end.GetMoneyPos()->position() - (boxes.position() - Vec3(0, 2, 2))).Magnitude(), 0, 1e-4);
}

TEST(LevelEnd, EarningTowerHoldsHundredBoxesAtHalfTheBlendOfItsStops) {
    const Color stops[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}};
    RunnerScene s;
    LevelEnd& end =
        s.LoadLevelEnd(0, 0, R"("earningColors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1], [1, 1, 1, 0]],)");
    s.rt.Frame(RunnerScene::kFrame);

    Transform& tower = *end.GetEarningPos();
    ASSERT_EQ(tower.childCount(), 100);
    auto box = [&](int i) { return tower.GetChild(i)->gameObject().GetComponent<EarningBox>(); };
    // Four stops leave three gaps of 33 boxes, so boxes 0, 33, 66 and 99 show the stops unmixed.
    // Halving covers alpha too: the last stop, white with alpha 0, becomes 0.5, 0.5, 0.5, 0.
    for (int d = 0; d < 4; ++d) ExpectColor(box(33 * d)->mr->material.color, stops[d] / 2);
    EXPECT_EQ(box(0)->txt->text(), "20$");
    // Box i is worth 20 * (i + 1), so box 99 shows 2000.
    EXPECT_EQ(box(99)->txt->text(), "2000$");
    EXPECT_NEAR(tower.GetChild(99)->localPosition().y, 1.7129f * 99 - 0.3564442f, 1e-4);
}

TEST(LevelEnd, TwoStopTowerNeverReachesTheTopColour) {
    RunnerScene s;
    LevelEnd& end = s.LoadLevelEnd(0, 0, R"("earningColors": [[1, 1, 1, 1], [0, 0, 0, 1]],)");
    s.rt.Frame(RunnerScene::kFrame);
    const EarningBox& top = *end.GetEarningPos()->GetChild(99)->gameObject().GetComponent<EarningBox>();
    // With two stops one gap spans 100 boxes, so box 99 is at 99/100 of the blend: 1 - 0.99 = 0.01
    // per colour channel, halved to 0.005.
    ExpectColor(top.mr->material.color, Color{0.01f, 0.01f, 0.01f, 1} / 2);
}

TEST(LevelEnd, ACubeTakesOnlyItsFirstBouquet) {
    RunnerScene s;
    s.LoadLevelEnd(0, 0);
    s.rt.Frame(RunnerScene::kFrame);
    std::vector<LevenEndTrigger*> cubes;
    s.rt.scene().FindAll(cubes);

    ASSERT_NE(cubes[4]->psReached, nullptr);
    EXPECT_FALSE(cubes[4]->psReached->isPlaying());
    cubes[4]->OnUsed();
    EXPECT_TRUE(cubes[4]->isUsed);
    EXPECT_FALSE(cubes[4]->col->enabled());
    EXPECT_TRUE(cubes[4]->psReached->isPlaying()) << "it sparkles as it is reached";
    EXPECT_FALSE(cubes[1]->psReached->isPlaying());
    // The cube at index 4 carries multiplier 5. The order 4, 1, 4 then shows the repeat being
    // ignored, since the value stays at the 2 of index 1 instead of going back to 5.
    EXPECT_EQ(LevelEnd::I->lastUsedMultiplier, 5);
    cubes[1]->OnUsed();
    cubes[4]->OnUsed();
    EXPECT_EQ(LevelEnd::I->lastUsedMultiplier, 2) << "a used cube is not used again";
}

TEST(LevelEnd, SceneDataThatWouldDivideByZeroIsRefusedWhenLoaded) {
    std::string many = "[0, 0, 0]";
    // Builds 102 stops. Their 101 gaps share 100 boxes, which in whole numbers is 0 boxes for each
    // gap, while a single stop leaves no gap at all.
    for (int i = 1; i < 102; ++i) many += ", [0, 0, 0]";
    struct Case {
        std::string component;
        std::string field;
    };
    const Case cases[] = {
        {R"({"type": "LevelEnd", "earningColors": [[1, 1, 1]]})", "LevelEnd field \"earningColors\""},
        {R"({"type": "LevelEnd"})", "LevelEnd field \"earningColors\""},
        {R"({"type": "LevelEnd", "earningColors": [)" + many + "]}", "LevelEnd field \"earningColors\""},
        {R"({"type": "PrizeRule", "rules": [{"requiredPassCount": 4}, {"requiredPassCount": 0}]})",
         "PrizeRule field \"rules[1].requiredPassCount\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A new scene for each case, so the final check for emptiness concerns this document
        // alone.
        GameContent content;
        Scene scene;
        content.files.Set("levels/bad.json", R"({"objects": [{"name": "Level", "children": [{"name": "End",
          "components": [)" + c.component + "]}]}]}");
        try {
            LoadDocument(scene, content.library, "levels/bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            // The report has to give the object's path from the root, then the component and the
            // field, with the index for an entry in a list.
            EXPECT_NE(std::string(e.what()).find("Level/End: " + c.field), std::string::npos) << e.what();
        }
        // Even the sound parent object "Level" must be absent, so the check has to come before
        // building starts.
        EXPECT_TRUE(scene.objects().empty()) << "nothing was built";
    }
}

TEST(LevelEnd, APrefabEntryIsCheckedWithTheValuesItWillHave) {
    GameContent content;
    content.files.Set("prefabs/end.json", R"({"objects": [{"name": "LevelEnd",
      "components": [{"type": "LevelEnd", "earningColors": [[1, 1, 1], [0, 0, 0]]}]}]})");
    // This entry names no earningColors, which would be refused on its own. It passes only if the
    // check runs after the prefab's values are merged in.
    content.files.Set("levels/ok.json", R"({"objects": [{"prefab": "prefabs/end.json",
      "components": [{"type": "LevelEnd", "colorStart": [1, 0, 0]}]}]})");
    // A list given here replaces the prefab's list instead of adding to it, so one stop remains
    // and the document is refused.
    content.files.Set("levels/bad.json", R"({"objects": [{"prefab": "prefabs/end.json",
      "components": [{"type": "LevelEnd", "earningColors": [[1, 0, 0]]}]}]})");
    EXPECT_NO_THROW(ReadDocument(content.library, "levels/ok.json")) << "the prefab's stops still count";
    EXPECT_THROW(ReadDocument(content.library, "levels/bad.json"), DataError);
}
