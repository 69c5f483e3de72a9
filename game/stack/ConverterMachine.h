// A machine on the track that raises a passing bouquet to the next kind. It
// converts only bouquets of the kind just below its number, so a level numbers
// its machines 1, 2, 3, … in track order. Its sign shows what it makes.
#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace bloom {

class ConverterMachine : public Behaviour {
public:
    int id = 1;                       // the machine's number
    std::vector<GameObject*> signs;  // optional: signs[k - 1] shows look k; only the one it makes is shown

    // Shows the sign of the kind it makes (kind `id`) and hides the others.
    void Start() override;
    // A "StackedFlower" bouquet entering gets TryToSetNewID(id), collected or not.
    void OnTriggerEnter(Collider& other) override;

    std::string_view TypeName() const override { return "ConverterMachine"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
