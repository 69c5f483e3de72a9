// One box of the level end's earning tower, showing its value.
#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class MeshRenderer;
class TextMesh;

class EarningBox : public Behaviour {
public:
    MeshRenderer* mr = nullptr;  // takes the box colour
    TextMesh* txt = nullptr;     // shows the value and "$"

    // Colour c and the label res followed by "$" (20$ … 2000$).
    void Init(Color c, float res);

    std::string_view TypeName() const override { return "EarningBox"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
