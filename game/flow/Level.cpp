#include "Level.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void Level::Start() {}

void Level::Fields(FieldVisitor& v) { v.Ref("tr_mechanicSwitcherPos", tr_mechanicSwitcherPos); }

}  // namespace bloom
