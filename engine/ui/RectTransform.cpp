#include "RectTransform.h"

#include "../data/FieldVisitor.h"
#include "../platform/Screen.h"
#include "../scene/GameObject.h"
#include "Canvas.h"

namespace bloom {

// A resolved element, all in screen pixels except `size`: its rectangle, its
// pivot, the pixels one of its own units covers (local scale included), its
// size in its own units, and the pivot and pixels per unit of its parent.
struct RectTransform::Frame {
    Rect screen;
    Vec2 pivot;
    Vec2 unit;
    Vec2 size;
    Vec2 parentPivot;
    Vec2 parentUnit;
};

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 Div(Vec2 a, Vec2 b) { return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y}; }

}  // namespace

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& c) {
    const Vec2 s = c.size();
    const float k = c.scaleFactor();
    const Rect full{0, 0, s.x * k, s.y * k};
    return {full, full.center(), Vec2{k, k}, s, full.center(), Vec2{k, k}};
}

RectTransform::Frame RectTransform::Resolve() const {
    const GameObject& self = gameObject();
    if (const Canvas* c = self.GetComponent<Canvas>(); c && c->isRootCanvas()) return CanvasFrame(*c);

    // The parent frame: the nearest element or root canvas above; the screen
    // at one pixel per unit when there is neither.
    const Vec2 screen{float(Screen::Current().width), float(Screen::Current().height)};
    Frame parent{Rect{0, 0, screen.x, screen.y}, screen * 0.5f, Vec2{1, 1}, screen, screen * 0.5f, Vec2{1, 1}};
    for (const Transform* t = self.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const RectTransform* r = o.GetComponent<RectTransform>()) {
            parent = r->Resolve();
            break;
        }
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) {
            parent = CanvasFrame(*c);
            break;
        }
    }

    const Vec2 pmin = parent.screen.min();
    const Vec2 psize = parent.screen.size();
    const Vec2 aMin = pmin + Mul(anchorMin, psize);
    const Vec2 aMax = pmin + Mul(anchorMax, psize);
    const Vec3 ls = self.transform().localScale();

    Frame f;
    f.parentPivot = parent.pivot;
    f.parentUnit = parent.unit;
    f.size = Mul(parent.size, anchorMax - anchorMin) + sizeDelta;
    f.unit = Mul(parent.unit, Vec2{ls.x, ls.y});
    f.pivot = aMin + Mul(aMax - aMin, pivot) + Mul(anchoredPosition, parent.unit);
    const Vec2 sizePx = Mul(f.size, f.unit);
    const Vec2 corner = f.pivot - Mul(sizePx, pivot);
    f.screen = Rect{corner.x, corner.y, sizePx.x, sizePx.y};
    return f;
}

Rect RectTransform::ScreenRect() const { return Resolve().screen; }

Vec2 RectTransform::ScreenPivot() const { return Resolve().pivot; }

Vec2 RectTransform::PixelsPerUnit() const { return Resolve().unit; }

Vec2 RectTransform::size() const { return Resolve().size; }

void RectTransform::SetScreenPosition(Vec2 screenPixels) {
    // The pivot moves one parent unit per unit of anchored position.
    const Frame f = Resolve();
    anchoredPosition += Div(screenPixels - f.pivot, f.parentUnit);
}

Vec2 RectTransform::localPosition() const {
    const Frame f = Resolve();
    return Div(f.pivot - f.parentPivot, f.parentUnit);
}

void RectTransform::SetLocalPosition(Vec2 parentUnits) { anchoredPosition += parentUnits - localPosition(); }

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace bloom
