#include "LevelHandler.h"

#include "Level.h"
#include "engine/data/FieldVisitor.h"

namespace bloom {

void LevelHandler::Start() {}

void LevelHandler::CreateLevel() {}

void LevelHandler::Fields(FieldVisitor& v) {
    v.Field("testLevel", testLevel);
    v.Ref("pool", pool);
    v.Field("allLevels", allLevels);
}

}  // namespace bloom
