/*
 * Tests how a saved level number becomes progress towards a prize, and how that progress is shown
 * after a won level. The rule tests put a level and taken marks into a fresh Runtime and check
 * which prize GetCurrentRule picks and how full it is. The handler and UIManager tests build a
 * scene by hand, step one frame so that the handler can make its view, then call ShowPrizeProcess
 * or OnSuccess and watch the panel, sprites, fill and buttons. The rules are attached before that
 * frame, because without them no view is made.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Runtime.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/SaveLoadManager.h"
#include "game/levelend/PrizeCanvas.h"
#include "game/levelend/PrizeHandler.h"
#include "game/levelend/PrizeRule.h"
#include "game/ui/UIManager.h"

using namespace bloom;

namespace {

// Each sprite name carries the prize's index, read from the list size before the push, so "prize1"
// in a test means the second prize.
PrizeRule& MakeRules(Runtime& rt, std::vector<int> lengths) {
    auto& rule = rt.scene().CreateObject("Prizes").AddComponent<PrizeRule>();
    for (int n : lengths) {
        PrizeRule::Prize p;
        p.requiredPassCount = n;
        p.sprite = "prize" + std::to_string(rule.rules.size());
        rule.rules.push_back(p);
    }
    return rule;
}

}  // namespace

TEST(PrizeRule, CurrentPrizeFollowsTheSavedLevelsAndPassesOverTakenOnes) {
    struct Case {
        std::vector<int> lengths;
        std::set<int> taken;
        int level;
        int prize;
        float percentage;
    };
    // Levels count from 0, so with {4, 4, 4} level 0 gives 1/4 and level 3 gives 4/4. Past the end
    // the prizes start over: with {2, 5}, level 8 is 1 after a lap of 7, which is 2/2 of prize 0.
    // With prize 0 taken, level 3 is one short of prize 1 and gives 0/4. Level 20 fits a first lap
    // of 12 over all three and a lap of 8 over the two left, back at 1/4 of prize 1.
    const Case cases[] = {
        {{4, 4, 4}, {}, 0, 0, 0.25f},   {{4, 4, 4}, {}, 1, 0, 0.5f},  {{4, 4, 4}, {}, 2, 0, 0.75f},
        {{4, 4, 4}, {}, 3, 0, 1.0f},    {{4, 4, 4}, {}, 4, 1, 0.25f}, {{4, 4, 4}, {}, 11, 2, 1.0f},
        {{4, 4, 4}, {}, 12, 0, 0.25f},  {{2, 5}, {}, 8, 0, 1.0f},     {{4, 4, 4}, {0}, 12, 1, 0.25f},
        {{4, 4, 4}, {0}, 20, 1, 0.25f}, {{4, 4, 4}, {0}, 3, 1, 0.0f}, {{1}, {}, 0, 0, 1.0f},
        {{1}, {}, 7, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.lengths.size() << " prizes, "
                                        << c.taken.size() << " taken");
        // A new Runtime per case keeps the saved level and taken marks of one case out of the
        // next.
        Runtime rt;
        PrizeRule& rule = MakeRules(rt, c.lengths);
        rt.store().SetInt(SaveLoadManager::KEY_LEVEL, c.level);
        for (int id : c.taken) SaveLoadManager::SetPrizeTaken(id);

        PrizeRule::Prize* p = rule.GetCurrentRule();
        ASSERT_NE(p, nullptr);
        // The result points into the rules vector, so the subtraction yields its index.
        EXPECT_EQ(p - rule.rules.data(), c.prize);
        EXPECT_FLOAT_EQ(p->percentage, c.percentage);
    }
}

TEST(PrizeRule, NoPrizesNoCurrentPrize) {
    Runtime rt;
    EXPECT_EQ(MakeRules(rt, {}).GetCurrentRule(), nullptr);
}

namespace {

// The interface's success panel and a prize view template with every part.
struct PrizeScene {
    Runtime rt;
    UIManager& ui = rt.scene().CreateObject("UI").AddComponent<UIManager>();
    Button& ownButton = rt.scene().CreateObject("GetPrize").AddComponent<Button>();
    CodePrefab view{"prize", [](Scene& sc, Transform* parent) -> GameObject& {
                        GameObject& root = sc.CreateObject("PrizeView", parent);
                        auto& pc = root.AddComponent<PrizeCanvas>();
                        pc.canvasGroup = &root.AddComponent<CanvasGroup>();
                        pc.img_prizeBg = &sc.CreateObject("bg", &root.transform()).AddComponent<Image>();
                        pc.img_prizeVisible = &sc.CreateObject("fill", &root.transform()).AddComponent<Image>();
                        pc.btnReceivePrize = &sc.CreateObject("receive", &root.transform()).AddComponent<Button>();
                        // The view starts invisible and dead to input, so a test can see
                        // ShowPrizeProcess switch it on.
                        pc.canvasGroup->SetAlpha(0);
                        pc.canvasGroup->interactable = false;
                        return root;
                    }};
    PrizeHandler& handler = rt.scene().CreateObject("PrizeHandler").AddComponent<PrizeHandler>();

    PrizeScene() {
        ui.pnl.success = &rt.scene().CreateObject("Success").AddComponent<CanvasGroup>();
        ui.btn.getPrize = &ownButton;
        handler.prefab = &view;
    }
};

}  // namespace

TEST(PrizeHandler, MakesItsViewUnderTheSuccessPanelAndFillsItFromZero) {
    PrizeScene s;
    s.handler.prizeRule = &MakeRules(s.rt, {4, 4});
    // Level 5 is the second level of the second prize, hence "prize1" below.
    s.rt.store().SetInt(SaveLoadManager::KEY_LEVEL, 5);
    s.rt.Frame(1.0f / 60);
    PrizeCanvas* view = s.handler.crntOne;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().parent(), &s.ui.pnl.success->transform());
    EXPECT_EQ(s.ui.btn.getPrize, view->btnReceivePrize);

    s.handler.ShowPrizeProcess();
    EXPECT_EQ(view->img_prizeBg->sprite, "prize1");
    EXPECT_EQ(view->img_prizeVisible->sprite, "prize1");
    EXPECT_EQ(view->img_prizeVisible->fillAmount(), 0);
    EXPECT_EQ(view->canvasGroup->alpha(), 1);
    EXPECT_TRUE(view->canvasGroup->interactable);
    EXPECT_EQ(s.ui.activePanel, s.ui.pnl.success);
}

TEST(PrizeHandler, WithoutPrizesTheSuccessPanelIsShownPlainly) {
    PrizeScene s;
    // No rule is attached here, so this frame makes no view and the panel keeps its own button.
    s.rt.Frame(1.0f / 60);
    EXPECT_EQ(s.handler.crntOne, nullptr);
    EXPECT_EQ(s.ui.btn.getPrize, &s.ownButton);

    s.handler.ShowPrizeProcess();
    EXPECT_EQ(s.ui.activePanel, s.ui.pnl.success);
}

TEST(UIManager, AWonLevelOffersTheNextLevelOnlyOnceThePrizeHasFilled) {
    for (bool hasPrize : {true, false}) {
        SCOPED_TRACE(hasPrize);
        PrizeScene s;
        s.handler.prizeRule = &MakeRules(s.rt, {4, 4});
        s.rt.store().SetInt(SaveLoadManager::KEY_LEVEL, 1);
        Button& next = s.rt.scene().CreateObject("NextLevel").AddComponent<Button>();
        next.gameObject().SetActive(false);
        s.ui.btn.nextLevel = &next;
        s.rt.Frame(1.0f / 60);

        s.ui.OnSuccess(hasPrize);
        EXPECT_EQ(next.gameObject().activeSelf(), !hasPrize) << "at once only without a prize to show";
        // Waits at most 120 frames, two game seconds; without a prize the loop ends at once.
        for (int i = 0; i < 120 && !next.gameObject().activeSelf(); ++i) s.rt.Frame(1.0f / 60);
        EXPECT_TRUE(next.gameObject().activeSelf());
        if (!hasPrize) continue;
        // It appears once the fill has come to rest.
        const float filled = s.handler.crntOne->img_prizeVisible->fillAmount();
        EXPECT_GT(filled, 0);
        // Exact equality after another half second shows that the fill had stopped, not merely
        // slowed, when the button appeared.
        for (int i = 0; i < 30; ++i) s.rt.Frame(1.0f / 60);
        EXPECT_EQ(s.handler.crntOne->img_prizeVisible->fillAmount(), filled);
    }
}
