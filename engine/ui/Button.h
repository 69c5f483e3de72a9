// A pressable interface control. The EventSystem clicks it when the pointer
// is pressed and released over it. It is hit through the pointer-catching
// graphics on its object and below it; a button without a graphic on its own
// object also catches the pointer with its own rectangle.
#pragma once
#include "../data/EventList.h"
#include "../scene/Component.h"

namespace bloom {

class Button : public Component {
public:
    bool interactable = true;
    // Called on every click: the designer's bindings and any functions code added, in order.
    EventList onClick;

    std::string_view TypeName() const override { return "Button"; }
    void Fields(FieldVisitor& v) override;

    // Live, interactable, and no enabled group above it says otherwise.
    bool IsInteractable() const;
    // Invokes onClick when interactable; returns whether it did.
    bool Click();
};

}  // namespace bloom
