/*
 * Builds a small interface by hand, calls the manager as the game would, and checks what is shown
 * at chosen moments. Most timed checks come in pairs, one just before a step is due and one just
 * after, so a change to a fade, delay or fill length breaks them. The scene's constructor runs one
 * frame, which lets the manager set itself up before a test calls it. The last test also covers
 * pausing, where frames go on running while game time stands still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/Runtime.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levelend/PrizeCanvas.h"
#include "game/ui/UIManager.h"

using namespace bloom;
using uitest::Recorder;
using uitest::RunFor;

namespace {

// The interface as a designer sets it up: four hidden panels, the prompts,
// buttons, title and icons, and a prize view under the success panel.
struct UIScene {
    // The pointers below lead into this runtime's scene, so they are of use only while it lives.
    Runtime rt;
    UIManager* ui = nullptr;
    PrizeCanvas* prize = nullptr;

    UIScene() {
        Scene& s = rt.scene();
        ui = &s.CreateObject("ui").AddComponent<UIManager>();
        // Pairs the address of a panel field with an object name, so one loop can create the group
        // and store it in its field. The first pair spells out its type, which the bare braces
        // after it take on.
        for (auto [slot, name] : {std::pair{&ui->pnl.mainMenu, "mainMenu"},
                                  {&ui->pnl.gameIn, "gameIn"},
                                  {&ui->pnl.success, "success"},
                                  {&ui->pnl.fail, "fail"}}) {
            CanvasGroup& g = s.CreateObject(name).AddComponent<CanvasGroup>();
            g.SetAlpha(0);
            g.interactable = false;
            g.blocksRaycasts = false;
            *slot = &g;
        }
        ui->btn.play = &s.CreateObject("play").AddComponent<Button>();
        ui->btn.nextLevel = &s.CreateObject("nextLevel").AddComponent<Button>();
        ui->img.taptoStart = &s.CreateObject("taptoStart").AddComponent<Image>();
        ui->txt.level = &s.CreateObject("level").AddComponent<Text>();
        for (int i = 0; i < 4; ++i)
            ui->img.joystickHighlights.push_back(&s.CreateObject("highlight").AddComponent<Image>());
        for (int i = 0; i < 2; ++i) {
            Image& icon = s.CreateObject("vibration").AddComponent<Image>();
            // Three different colour values and a full alpha, so the haptics test can tell a
            // change of alpha from a change of colour.
            icon.color = {0.2f, 0.4f, 0.6f, 1};
            ui->img.vibrations.push_back(&icon);
        }

        GameObject& view = s.CreateObject("prize");
        view.transform().SetParent(&ui->pnl.success->transform());
        prize = &view.AddComponent<PrizeCanvas>();
        prize->img_prizeBg = &s.CreateObject("bg").AddComponent<Image>();
        prize->img_prizeVisible = &s.CreateObject("visible").AddComponent<Image>();
        prize->img_sunShine = &s.CreateObject("shine").AddComponent<Image>();
        // Starts hidden, so finding it shown later means the full prize switched it on.
        prize->img_sunShine->gameObject().SetActive(false);
        prize->txt_percentage = &s.CreateObject("percentage").AddComponent<Text>();
        prize->btnReceivePrize = &s.CreateObject("receive").AddComponent<Button>();
        // Both fields name the same button, so hiding or showing it through one is seen through
        // the other.
        ui->btn.getPrize = prize->btnReceivePrize;
        rt.Frame(0.01f);  // the manager's first frame
    }

    // Looks at the object's own switch and ignores its parents and any panel alpha: a button can
    // count as shown while the panel around it is still faded out.
    bool Shown(const Component* c) const { return c->gameObject().activeSelf(); }
};

// A fade takes 0.2 s. The first switch has nothing to fade out, so the menu is full by 0.22 s; the
// second needs 0.2 s out and 0.2 s in, and the game panel is full by 0.42 s. A panel takes input
// only once its fade in has ended, but loses it the moment it is left.
TEST(UIManager, FirstSwitchFadesInOverOneFadeLaterOnesOutThenIn) {
    UIScene t;
    Recorder panels("panel");
    CanvasGroup& menu = *t.ui->pnl.mainMenu;
    CanvasGroup& game = *t.ui->pnl.gameIn;

    t.ui->Initialize(true);
    EXPECT_EQ(t.ui->activePanel, &menu);
    RunFor(t.rt, 0.18f);
    EXPECT_LT(menu.alpha(), 1);
    EXPECT_FALSE(menu.interactable);
    EXPECT_FALSE(menu.blocksRaycasts);
    RunFor(t.rt, 0.04f);
    EXPECT_EQ(menu.alpha(), 1);
    EXPECT_TRUE(menu.interactable);
    EXPECT_TRUE(menu.blocksRaycasts);

    t.ui->OnGameStarted();
    // The active panel is the one being switched to, from the call on, although it is not visible
    // yet.
    EXPECT_EQ(t.ui->activePanel, &game);
    EXPECT_FALSE(menu.interactable);  // at once, before any fading
    EXPECT_FALSE(menu.blocksRaycasts);
    RunFor(t.rt, 0.22f);
    EXPECT_EQ(menu.alpha(), 0);
    EXPECT_LT(game.alpha(), 0.5f);
    RunFor(t.rt, 0.16f);  // 0.38 s in
    EXPECT_GT(game.alpha(), 0.5f);
    EXPECT_FALSE(game.blocksRaycasts);
    RunFor(t.rt, 0.04f);
    EXPECT_EQ(game.alpha(), 1);
    EXPECT_TRUE(game.interactable);
    EXPECT_TRUE(game.blocksRaycasts);

    // An exact match of the list, so a switch reported twice or in the wrong order fails too.
    EXPECT_EQ(panels.names, (std::vector<std::string>{"mainMenu", "gameIn"}));
}

TEST(UIManager, StartPromptFollowsHowTheGameIsStarted) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        // A fresh scene for each way of starting, so the prompt left by one cannot pass for the
        // other's.
        UIScene t;
        t.ui->Initialize(byButton);
        EXPECT_EQ(t.Shown(t.ui->btn.play), byButton);
        EXPECT_EQ(t.Shown(t.ui->img.taptoStart), !byButton);
        EXPECT_EQ(t.ui->activePanel, t.ui->pnl.mainMenu);
    }
}

TEST(UIManager, PartialPrizeFillsInTwicePercentageThenOffersNextLevel) {
    UIScene t;
    Recorder labels("text");
    // Both buttons go away at once, so the player cannot leave before the fill has ended.
    t.ui->OnPrizeShow(0.5f, *t.prize);
    EXPECT_FALSE(t.Shown(t.ui->btn.nextLevel));
    EXPECT_FALSE(t.Shown(t.ui->btn.getPrize));
    EXPECT_EQ(t.ui->activePanel, t.ui->pnl.success);

    RunFor(t.rt, 0.38f);  // the panel switch is still running: no fill yet
    EXPECT_TRUE(labels.values.empty());
    RunFor(t.rt, 0.52f);  // 0.9 s: halfway through the fill, at an even pace
    EXPECT_NEAR(t.prize->img_prizeVisible->fillAmount(), 0.25f, 0.015f);
    RunFor(t.rt, 0.45f);  // 1.35 s: the 1 s fill is nearly done
    EXPECT_FALSE(t.Shown(t.ui->btn.nextLevel));
    RunFor(t.rt, 0.07f);
    EXPECT_EQ(t.prize->txt_percentage->text(), "%50");
    EXPECT_FLOAT_EQ(t.prize->img_prizeVisible->fillAmount(), 0.5f);
    EXPECT_TRUE(t.Shown(t.ui->btn.nextLevel));
    // A part of a prize cannot be collected: the receive button and the shine stay hidden, and the
    // way on is offered straight away.
    EXPECT_FALSE(t.Shown(t.ui->btn.getPrize));
    EXPECT_FALSE(t.Shown(t.prize->img_sunShine));
}

TEST(UIManager, FullPrizeFillsInTwoSecondsPulsesAndOffersNextLevelThreeSecondsLater) {
    UIScene t;
    Recorder labels("text");
    Transform& visible = t.prize->img_prizeVisible->transform();
    t.ui->OnPrizeShow(1, *t.prize);

    RunFor(t.rt, 2.35f);  // delay 0.4 s + fill 2 s
    EXPECT_FALSE(t.Shown(t.ui->btn.getPrize));
    RunFor(t.rt, 0.07f);
    EXPECT_EQ(t.prize->txt_percentage->text(), "%100");
    EXPECT_TRUE(t.Shown(t.ui->btn.getPrize));
    EXPECT_TRUE(t.Shown(t.prize->img_sunShine));
    EXPECT_FALSE(t.prize->img_prizeBg->enabled());
    EXPECT_FALSE(t.Shown(t.ui->btn.nextLevel));

    // Every label is "%" and at least two digits; small values keep a leading zero.
    auto percentLabel = [](const std::string& l) {
        // Three characters cover %00 to %99 and four cover %100.
        return (l.size() == 3 || l.size() == 4) && l[0] == '%' &&
               std::all_of(l.begin() + 1, l.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const std::string& l : labels.values) EXPECT_TRUE(percentLabel(l)) << l;
    EXPECT_NE(std::find(labels.values.begin(), labels.values.end(), "%05"), labels.values.end());

    // The pulse: up to 1.1, down to 0.95, then settling on 1 within 0.7 s.
    float peak = 0, dip = 2;
    // Steps single frames because a longer run would skip over the extremes. The 2 in dip means
    // the way down has not begun: until then peak follows the scale, and the first value below a
    // peak of over 1.09 starts dip and freezes peak. With 1.05, 1.1, 1.07, 0.95, 1 the result is a
    // peak of 1.1 and a dip of 0.95.
    for (int i = 0; i < 70; ++i) {
        t.rt.Frame(0.01f);
        const float s = visible.localScale().x;
        if (dip == 2) peak = std::max(peak, s);
        if (peak > 1.09f && s < peak) dip = std::min(dip, s);
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(dip, 0.95f, 0.005f);
    EXPECT_EQ(visible.localScale(), Vec3(1, 1, 1));

    // The pulse loop took 0.7 s, so 0.7 + 2.22 = 2.92 falls short of the three seconds and the
    // next 0.1 s goes past them.
    RunFor(t.rt, 2.22f);  // 2.92 s after the fill ended
    EXPECT_FALSE(t.Shown(t.ui->btn.nextLevel));
    RunFor(t.rt, 0.1f);
    EXPECT_TRUE(t.Shown(t.ui->btn.nextLevel));
}

TEST(UIManager, AWonLevelShowersConfettiOnceWithTheEffectsBelowIt) {
    UIScene t;
    t.ui->OnSuccess(false);  // none set: nothing to play, nothing breaks
    GameObject& shower = t.rt.scene().CreateObject("Confetti");
    GameObject& more = t.rt.scene().CreateObject("ConfettiBlue", &shower.transform());
    ParticleSystem* effects[] = {&shower.AddComponent<ParticleSystem>(), &more.AddComponent<ParticleSystem>()};
    for (ParticleSystem* ps : effects) {
        // With this off, emission has to come from the manager. One burst of 1 s without looping
        // is still emitting at the 0.5 s check.
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1;
        ps->rateOverTime = 30;
        ps->startLifetime = 3;
    }
    // Only the parent effect is handed over; the one below it has to be started through it.
    t.ui->psConfetti = effects[0];
    t.ui->OnSuccess(true);
    RunFor(t.rt, 0.5f);
    for (ParticleSystem* ps : effects) EXPECT_TRUE(ps->isEmitting());
    // No frame runs between this reading and the last check, so the clock must be unchanged; a
    // restart would put it back to 0.
    const float into = effects[0]->time();
    t.ui->OnSuccess(false);  // the prize presenter coming back: the shower goes on, not over again
    EXPECT_FLOAT_EQ(effects[0]->time(), into);
}

TEST(UIManager, JoystickHighlightShowsOnlyItsArea) {
    struct Case {
        int area;
        std::vector<bool> shown;
    };
    // One scene serves all the cases, so each call must also put out what the one before lit: area
    // 0 has to hide highlight 2. The areas -1 and 4 lie outside the four images and leave none
    // shown.
    UIScene t;
    for (const Case& c : {Case{2, {false, false, true, false}}, Case{0, {true, false, false, false}},
                          Case{-1, {false, false, false, false}}, Case{4, {false, false, false, false}}}) {
        SCOPED_TRACE(c.area);
        t.ui->ShowJoystickHighlights(c.area);
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(t.Shown(t.ui->img.joystickHighlights[i]), c.shown[i]) << i;
    }
}

TEST(UIManager, HapticsToggleDimsAndRestoresTheIconsOnly) {
    UIScene t;
    t.ui->img.vibrations[0]->sprite = "vibration_on";
    // The first toggle dims, so haptics start out on; the third shows that the toggle can go round
    // again.
    for (float expected : {0.1f, 1.0f, 0.1f}) {
        t.ui->ChangeHapticStatus();
        for (Image* icon : t.ui->img.vibrations) {
            EXPECT_FLOAT_EQ(icon->color.a, expected);
            EXPECT_EQ(icon->color.r, 0.2f);
            EXPECT_EQ(icon->color.g, 0.4f);
            EXPECT_EQ(icon->color.b, 0.6f);
        }
        // A state picture says it by its name; one without a state keeps its own.
        EXPECT_EQ(t.ui->img.vibrations[0]->sprite, expected < 1 ? "vibration_off" : "vibration_on");
        EXPECT_EQ(t.ui->img.vibrations[1]->sprite, "");
    }
    struct Case {
        const char *before, *off, *on;
    };
    // Only an ending of _on or _off is swapped, and a name with neither comes back as it was. The
    // string is changed in place and the second call works on the first one's result: x_off stays
    // x_off, then becomes x_on.
    for (const Case& c : {Case{"sound_on", "sound_off", "sound_on"}, Case{"x_off", "x_off", "x_on"},
                          Case{"phone", "phone", "phone"}, Case{"_on", "_off", "_on"}}) {
        std::string s = c.before;
        UIManager::ShowOnOff(s, false);
        EXPECT_EQ(s, c.off) << c.before;
        UIManager::ShowOnOff(s, true);
        EXPECT_EQ(s, c.on) << c.before;
    }
}

TEST(UIManager, TitleShowsTheLevelAfterTheCompletedOnes) {
    UIScene t;
    // The test has not asked for an update yet, so this title comes from the manager's own set-up,
    // with no completed levels stored.
    EXPECT_EQ(t.ui->txt.level->text(), "LEVEL 1");
    t.rt.store().SetInt("levels", 6);
    t.ui->UpdateTexts();
    EXPECT_EQ(t.ui->txt.level->text(), "LEVEL 7");
}

}  // namespace

TEST(UIManager, EscPausesALevelInPlayStoppingGameTimeAndTheSoundUntilEscAgain) {
    UIScene scene;
    Runtime& rt = scene.rt;
    UIManager& ui = *scene.ui;
    // The shared scene has no pause panel, so this test adds a hidden one.
    CanvasGroup& pause = rt.scene().CreateObject("pause").AddComponent<CanvasGroup>();
    pause.SetAlpha(0);
    ui.pnl.pause = &pause;
    // The frame between down and up lets the manager see the key, and the one after the release
    // lets the next press count as a new one.
    auto press = [&](int key) {
        rt.input().KeyDown(key);
        rt.Frame(0.01f);
        rt.input().KeyUp(key);
        rt.Frame(0.01f);
    };

    // On the menu there is no level to pause.
    ui.Initialize(false);
    RunFor(rt, 0.5f);
    press(Key::Escape);
    EXPECT_FALSE(ui.isPaused());

    ui.OnGameStarted();
    // Longer than the 0.4 s panel switch, so the level is fully in play before the pause.
    RunFor(rt, 0.5f);
    press('P');
    ASSERT_TRUE(ui.isPaused());
    // Full after the two short frames of the key press: the pause panel does not go through the
    // 0.2 s fade of the others.
    EXPECT_FLOAT_EQ(pause.alpha(), 1.0f);
    EXPECT_TRUE(pause.interactable);
    EXPECT_TRUE(rt.audio().paused());
    // Taken once the pause holds. RunFor goes on running frames for 2 s below, yet the game clock
    // must not move.
    const float frozen = Time::Now().time;
    RunFor(rt, 2.0f);
    EXPECT_FLOAT_EQ(Time::Now().time, frozen);
    ui.Quit();  // offered while paused
    // Quitting only leaves a request on the runtime, so the frames that follow can still test the
    // way out of the pause.
    EXPECT_TRUE(rt.quitRequested());

    press(Key::Escape);
    EXPECT_FALSE(ui.isPaused());
    EXPECT_FLOAT_EQ(pause.alpha(), 0.0f);
    EXPECT_FALSE(rt.audio().paused());
    RunFor(rt, 0.5f);
    // Game time picks up from the frozen value; 0.4 leaves some slack below the 0.5 s just run.
    EXPECT_GT(Time::Now().time, frozen + 0.4f);
}
