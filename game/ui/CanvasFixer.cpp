#include "CanvasFixer.h"

#include "engine/ui/CanvasScaler.h"

namespace bloom {

void CanvasFixer::Start() {}

}  // namespace bloom
