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
    // By sorting order, ties kept in list order; an insertion sort of these few
    // needs no buffer, where a stable sort would ask for one at every press.
    for (size_t i = first + 1; i < out.size(); ++i)
        for (size_t j = i; j > first && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

void Canvas::ReserveLive(size_t canvases) { LiveCanvases().reserve(canvases); }

void Canvas::OnLive() { LiveCanvases().push_back(this); }

void Canvas::OnUnlive() {
    auto& all = LiveCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::CollectInDrawOrder(std::vector<RectTransform*>& out) const {
    if (isLive()) Collect(gameObject(), out);
}

}  // namespace bloom
