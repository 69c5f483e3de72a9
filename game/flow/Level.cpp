#include "Level.h"

#include "MechanicsSwitcher.h"
#include "engine/data/FieldVisitor.h"
#include "game/stack/StackController.h"

namespace bloom {

void Level::Start() {
    if (!tr_mechanicSwitcherPos || !StackController::I || !StackController::I->mechanicsSwitcher) return;
    StackController::I->mechanicsSwitcher->transform().SetPosition(tr_mechanicSwitcherPos->position());
}

void Level::Fields(FieldVisitor& v) { v.Ref("tr_mechanicSwitcherPos", tr_mechanicSwitcherPos); }

}  // namespace bloom
