/*
 * Fits the game's aspect into a window and carries cursor points back through that fit.
 * WindowToGame asks Letterbox for the view each time, so both agree on the bars.
 */
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace bloom::render {

ViewRect Letterbox(int ww, int wh, int gw, int gh) {
    if (ww <= 0 || wh <= 0 || gw <= 0 || gh <= 0) return {};
    // Compare aspects in integers: the view fills the width when the window is taller than the game.
    ViewRect r;
    // A 1080 × 1920 game in a 1000 × 1000 window fails this test: height 1000, width 562.5 rounded
    // to 563, x 218.
    if (long(ww) * gh <= long(wh) * gw) {
        r.width = ww;
        r.height = std::max(1, int(std::lround(double(ww) * gh / gw)));
    } else {
        r.height = wh;
        r.width = std::max(1, int(std::lround(double(wh) * gw / gh)));
    }
    r.x = (ww - r.width) / 2;
    r.y = (wh - r.height) / 2;
    return r;
}

Vec2 WindowToGame(double x, double y, int ww, int wh, int gw, int gh, bool* inside) {
    const ViewRect v = Letterbox(ww, wh, gw, gh);
    if (v.width <= 0) {
        if (inside) *inside = false;
        return {};
    }
    // The cursor's y runs down and the view's runs up.
    const double fromBottom = double(wh) - y;
    const double u = (x - v.x) / v.width;
    const double w = (fromBottom - v.y) / v.height;
    if (inside) *inside = u >= 0 && u <= 1 && w >= 0 && w <= 1;
    return {float(std::clamp(u, 0.0, 1.0) * gw), float(std::clamp(w, 0.0, 1.0) * gh)};
}

}  // namespace bloom::render
