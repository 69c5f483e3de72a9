#include "MechanicsSwitcher.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void MechanicsSwitcher::OnTriggerEnter(Collider& /*other*/) {}

void MechanicsSwitcher::Fields(FieldVisitor& v) {
    v.Ref("startPos", startPos);
    v.Ref("playerEndPos", playerEndPos);
    v.Ref("camStartPos", camStartPos);
}

}  // namespace bloom
