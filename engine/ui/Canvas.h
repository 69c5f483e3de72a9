// A screen-space overlay the interface is drawn on. A root canvas (one with no
// canvas above it) covers the screen; its scale comes from a CanvasScaler on
// the same object (1 without one). Root canvases draw in sortingOrder, lowest
// first, in the order they came alive among equals; nested canvases draw in place with their
// parent. Inside a canvas, parents draw before children and earlier siblings
// before later ones, so the last element drawn is the topmost.
#pragma once
#include <vector>

#include "../core/Vec2.h"
#include "../scene/Component.h"

namespace bloom {

class RectTransform;
class Scene;

class Canvas : public Component {
public:
    int sortingOrder = 0;

    std::string_view TypeName() const override { return "Canvas"; }
    void Fields(FieldVisitor& v) override;

    // Screen pixels per canvas unit (from the scaler on this object; 1 without one).
    float scaleFactor() const;
    // The canvas size in canvas units: the screen size divided by the scale.
    Vec2 size() const;
    // Whether no canvas sits above this one.
    bool isRootCanvas() const;

    // Every live root canvas of the scene in draw order (appended to `out`).
    static void RootsInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);
    // Makes room in the list of live canvases for `canvases` at once.
    static void ReserveLive(size_t canvases);
    // The live rect transforms of this canvas's subtree in draw order (appended
    // to `out`); inactive objects and their children are left out.
    void CollectInDrawOrder(std::vector<RectTransform*>& out) const;

    void OnLive() override;
    void OnUnlive() override;
    void OnDestroyed() override { OnUnlive(); }
};

}  // namespace bloom
