// Pointer hit testing for the interface; place one in a scene (a second one
// would click twice). Each frame it reads the Input service: a press
// remembers the button under the pointer, and a release over that same button
// clicks it. What the pointer hits is the
// topmost element catching it: canvases in draw order, elements in draw order
// within them; an element catches the pointer when it is live, is a pointer
// catching graphic (or a button without one), its groups let raycasts through
// (blocksRaycasts) and its group alpha is above 0. The hit then goes to the
// nearest button on that element or above it, which must be interactable; an
// element on top of a button therefore shields it.
#pragma once
#include <vector>

#include "../core/Vec2.h"
#include "../scene/Behaviour.h"
#include "../scene/Scene.h"

namespace bloom {

class Button;
class Canvas;
class RectTransform;

class EventSystem : public Behaviour, public SceneListener {
public:
    std::string_view TypeName() const override { return "EventSystem"; }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

    // The press and release a frame of input feeds (Update calls them from the
    // Input service). A release clicks the button pressed, if it is still the
    // one under the pointer and interactable.
    void PointerPressed(Vec2 screenPixels);
    void PointerReleased(Vec2 screenPixels);

    // Makes room for the lists a pointer test walks (`canvases` canvases,
    // `elements` rect elements), so that presses during play allocate nothing.
    void Reserve(size_t canvases, size_t elements);

    // The topmost element catching the pointer at a screen point, or none.
    GameObject* Raycast(Vec2 screenPixels) const;
    // The interactable button a press at a screen point goes to, or none.
    Button* ButtonAt(Vec2 screenPixels) const;
    // Whether an element catches the pointer at its current position (false
    // without an Input service), or at a given point.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(Vec2 screenPixels) const;

    // The button pressed and not yet released, or none.
    Button* pressed() const { return pressed_; }

    void OnObjectDestroyed(GameObject& obj) override;

private:
    Button* pressed_ = nullptr;
    bool listening_ = false;
    // Reused between hit tests so that a test allocates nothing once warm.
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<RectTransform*> elements_;
};

}  // namespace bloom
