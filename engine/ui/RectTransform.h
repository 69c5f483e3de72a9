// Placement of an interface element inside its parent's rectangle (a root
// element's parent is its canvas). Anchors are fractions of the parent
// rectangle; the pivot is a fraction of the element's own rectangle; the
// anchored position and the size delta are in the parent's units (canvas units
// scaled by the parents' local scales). The object's Transform local scale
// scales the element about its pivot, and its children with it; rotation is
// the renderer's to apply about the pivot and is ignored by hit testing.
#pragma once
#include "../core/Vec2.h"
#include "../scene/Component.h"
#include "Rect.h"

namespace bloom {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};   // pivot from the anchor reference point, parent units
    Vec2 sizeDelta{100, 100};  // size beyond the span between the anchors, parent units

    std::string_view TypeName() const override { return "RectTransform"; }
    void Fields(FieldVisitor& v) override;

    // The element's rectangle in screen pixels, origin bottom-left, through the
    // parents and the canvas scale. An element on a root canvas object is the
    // whole screen; an element outside any canvas is placed against the screen
    // at one pixel per unit.
    Rect ScreenRect() const;
    // Where the pivot is on screen, in pixels.
    Vec2 ScreenPivot() const;
    // Moves the element so that its pivot lands on a screen point (pixels).
    void SetScreenPosition(Vec2 screenPixels);
    // Screen pixels per own unit on each axis (canvas scale times the local scales).
    Vec2 PixelsPerUnit() const;

    // The element's size in its own units (before its local scale).
    Vec2 size() const;
    // The pivot's offset from the parent's pivot, in parent units.
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 parentUnits);

    // The root canvas this element belongs to, or none.
    Canvas* canvas() const;

private:
    struct Frame;
    Frame Resolve() const;
    static Frame CanvasFrame(const Canvas& c);
};

}  // namespace bloom
