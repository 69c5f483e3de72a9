/*
 * Supplies what drawn elements share; the effective alpha is worked out on each call, so a tint
 * alpha of 0.5 under a half-faded group gives 0.25.
 */
#include "Graphic.h"

#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"
#include "CanvasGroup.h"
#include "RectTransform.h"

namespace bloom {

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaAt(gameObject()); }

}  // namespace bloom
