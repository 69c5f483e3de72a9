#include "Canvas.h"

#include <algorithm>

#include "../data/FieldVisitor.h"
#include "../platform/Screen.h"
#include "../scene/Scene.h"
#include "CanvasScaler.h"
#include "RectTransform.h"

namespace bloom {

namespace {

// Live canvases of every scene in the order they came alive, so that the
// interface is found each frame without walking every object.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

void Collect(const GameObject& o, std::vector<RectTransform*>& out) {
    if (!o.activeSelf()) return;
    if (RectTransform* r = o.GetComponent<RectTransform>(); r && r->isLive()) out.push_back(r);
    for (const Transform* c : o.transform().children()) Collect(c->gameObject(), out);
}

}  // namespace

void Canvas::Fields(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

float Canvas::scaleFactor() const {
    const CanvasScaler* s = gameObject().GetComponent<CanvasScaler>();
    return s && s->enabled() ? s->ScaleFactor() : 1.0f;
}

Vec2 Canvas::size() const {
    const float k = scaleFactor();
    return Vec2{float(Screen::Current().width), float(Screen::Current().height)} / k;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::RootsInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
    const size_t first = out.size();
    for (Canvas* c : LiveCanvases())
        if (&c->scene() == &scene && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin() + std::ptrdiff_t(first), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::OnLive() { LiveCanvases().push_back(this); }

void Canvas::OnUnlive() {
    auto& all = LiveCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::CollectInDrawOrder(std::vector<RectTransform*>& out) const {
    if (isLive()) Collect(gameObject(), out);
}

}  // namespace bloom
