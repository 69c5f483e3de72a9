// One multiplier cube of the level end. It takes exactly one bouquet: the
// first that uses it switches its collider off.
#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class MeshRenderer;
class ParticleSystem;
class TextMesh;

class LevenEndTrigger : public Behaviour {
public:
    Collider* col = nullptr;     // the cube's "Multiplier" collider
    MeshRenderer* mr = nullptr;  // takes the cube's colour
    TextMesh* txt = nullptr;     // shows "x" and the multiplier
    ParticleSystem* psReached = nullptr;  // optional: sparkles when the cube is reached
    float multiplier = 0;
    bool isUsed = false;

    // Sets the multiplier f, its label (x1 … x10) and the colour c.
    void Init(float f, Color c);
    // The first use marks the cube, switches its collider off, sparkles and tells the level end its multiplier.
    void OnUsed();

    std::string_view TypeName() const override { return "LevenEndTrigger"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
