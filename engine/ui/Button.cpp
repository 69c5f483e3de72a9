/*
 * Gates clicks: the button's own flag, its live state and the groups from its object upwards are
 * all checked before onClick runs.
 */
#include "Button.h"

#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"
#include "CanvasGroup.h"

namespace bloom {

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("onClick", onClick);
}

bool Button::IsInteractable() const { return interactable && isLive() && CanvasGroup::InteractableAt(gameObject()); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace bloom
