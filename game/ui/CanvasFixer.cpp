#include "CanvasFixer.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace bloom {

void CanvasFixer::Start() {
    cs = gameObject().GetComponent<CanvasScaler>();
    const Screen& screen = Screen::Current();
    const float aspect = float(screen.width) / float(screen.height);
    float match = 1;
    if (aspect < 0.56f) {
        // Taller than 9:16: the track would be cut at the sides, so show more of it.
        if (Camera* cam = Camera::main(scene())) cam->fieldOfView += 8;
        match = 0;
    } else if (aspect < 0.624f) {
        match = 0.5f;
    }
    if (cs) cs->matchWidthOrHeight = match;
}

}  // namespace bloom
