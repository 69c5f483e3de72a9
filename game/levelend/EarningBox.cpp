#include "EarningBox.h"

#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/TextMesh.h"

namespace bloom {

void EarningBox::Init(Color /*c*/, float /*res*/) {}

void EarningBox::Fields(FieldVisitor& v) {
    v.Ref("mr", mr);
    v.Ref("txt", txt);
}

}  // namespace bloom
