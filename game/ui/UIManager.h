// The screen interface of the level scene: four full-screen panels of which
// one is shown at a time (main menu, in-game, success, fail), the start prompt,
// the level title, the haptics icons, the joystick highlights and the prize
// progress animation. Panel switches fade the old panel out, then the new one
// in; the new panel takes touches only once fully shown.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/flow/Singleton.h"

namespace bloom {

class Button;
class CanvasGroup;
class Image;
class PrizeCanvas;
class ParticleSystem;
class Text;

class UIManager : public Singleton<UIManager> {
public:
    struct Panels {
        CanvasGroup* mainMenu = nullptr;  // before the game starts
        CanvasGroup* gameIn = nullptr;    // while playing
        CanvasGroup* success = nullptr;   // after a won level; parent of the prize view
        CanvasGroup* fail = nullptr;      // after a lost level
        CanvasGroup* pause = nullptr;     // over the others while the game is paused

        void Fields(FieldVisitor& v);
    };
    struct Images {
        Image* taptoStart = nullptr;             // the tap-to-start prompt
        std::vector<Image*> joystickHighlights;  // one per joystick area, by area number
        std::vector<Image*> vibrations;          // the haptics toggle icons
        std::vector<Image*> sounds;              // the sound toggle icons

        void Fields(FieldVisitor& v);
    };
    struct Buttons {
        Button* play = nullptr;       // the main menu's play button
        Button* nextLevel = nullptr;  // the success panel's next-level button
        Button* getPrize = nullptr;   // the prize's receive button; the prize view's own once it exists

        void Fields(FieldVisitor& v);
    };
    struct Texts {
        Text* level = nullptr;      // the level title
        Text* menuLevel = nullptr;  // the same on the main menu
        Text* result = nullptr;     // the success panel's result: "x7 · 1340$", counted up

        void Fields(FieldVisitor& v);
    };

    Panels pnl;
    Images img;
    Buttons btn;
    Texts txt;
    CanvasGroup* activePanel = nullptr;  // the panel shown or being shown; none at first
    ParticleSystem* psConfetti = nullptr;  // optional: played (with the effects below it) at a won level

    // Level title and haptics icons, before the first frame.
    void Start() override;
    // Esc or P pauses a level in play and resumes a paused one.
    void Update() override;
    // A scene that goes while paused leaves game time and the sound running for the next one.
    void OnDestroy() override;

    Panels& GetPanel() { return pnl; }
    Buttons& GetButtons() { return btn; }
    // The start prompt (play button when isButtonDerived, else tap-to-start) and the main menu.
    void Initialize(bool isButtonDerived);
    // The play control: starts the level.
    void StartGame();
    // Switches to the in-game panel.
    void OnGameStarted();
    // Switches to the fail panel.
    void OnFail();
    // Confetti; with hasPrize the prize progress is shown first (the presenter comes back here
    // without one); without, the next-level button and the success panel.
    void OnSuccess(bool hasPrize);
    // The success panel, then after 2 fades the prize fills to `percentage` (1: complete) and its buttons follow.
    void OnPrizeShow(float percentage, PrizeCanvas& prizeCanvas);
    // The next-level (true) and retry (false) controls: reports, counts a won level and reloads.
    void ReloadScene(bool isSuccess);
    // Shows only the highlight of `area`; an area outside the list hides all.
    void ShowJoystickHighlights(int area);
    // "LEVEL " and the level number shown to the player, in play and on the menu.
    void UpdateTexts();
    // Haptics icons at alpha 1 when haptics are on, 0.1 when off; an icon
    // whose picture is named "…_on" or "…_off" also shows the state by its shape.
    void UpdateHapticStatus();
    // Names a state picture for `on`: "vibration_off" becomes "vibration_on"; any other name stays.
    static void ShowOnOff(std::string& sprite, bool on);
    // The haptics toggle control.
    void ChangeHapticStatus();
    // Stops game time and the sound, and shows the pause overlay (resume, sound, haptics, quit); only while
    // a level is in play (the in-game panel shown). Also when the window loses focus.
    void Pause();
    // Hides the overlay and lets game time and the sound run on.
    void Resume();
    bool isPaused() const { return paused_; }
    // The overlay's quit: asks the host to end the program. Only offered while paused.
    void Quit();
    // Sound icons at alpha 1 when sound is on, 0.1 when off; like the haptics icons, one named
    // "…_on" or "…_off" also shows the state by its shape.
    void UpdateSoundStatus();
    // The sound toggle control.
    void ChangeSoundStatus();

    std::string_view TypeName() const override { return "UIManager"; }
    void Fields(FieldVisitor& v) override;

private:
    // Fills the prize from 0 to `percentage` over 2 * percentage seconds with its label; returns the fill tween.
    Tween AnimatePrize(float percentage, PrizeCanvas& prizeCanvas);
    // After the fill: a complete prize offers its receive button at once and the next level 3 s later;
    // a partial one offers the next level at once.
    void OnPrizeFilled(float percentage, PrizeCanvas& prizeCanvas);
    // Counts the success panel's result up from nothing to the multiplier and the money column's earning this
    // run reached. Shown only: nothing is credited or saved.
    void ShowResult();
    // The one way a panel is shown: the old one stops taking touches and fades out, then `_in` fades in.
    void FadeInAndOutPanels(CanvasGroup& _in);

    bool paused_ = false;
};

}  // namespace bloom
