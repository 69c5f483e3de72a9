#include "LevenEndTrigger.h"

#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"

namespace bloom {

void LevenEndTrigger::Init(float /*f*/, Color /*c*/) {}

void LevenEndTrigger::OnUsed() {}

void LevenEndTrigger::Fields(FieldVisitor& v) {
    v.Ref("col", col);
    v.Ref("mr", mr);
    v.Ref("txt", txt);
}

}  // namespace bloom
