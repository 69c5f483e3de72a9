/*
 * Binds the prize view's six widget references to their field names; the view holds no logic, and
 * PrizeHandler and the interface drive its parts.
 */
#include "PrizeCanvas.h"

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bloom {

void PrizeCanvas::Fields(FieldVisitor& v) {
    v.Ref("canvasGroup", canvasGroup);
    v.Ref("img_prizeBg", img_prizeBg);
    v.Ref("img_prizeVisible", img_prizeVisible);
    v.Ref("img_sunShine", img_sunShine);
    v.Ref("txt_percentage", txt_percentage);
    v.Ref("btnReceivePrize", btnReceivePrize);
}

}  // namespace bloom
