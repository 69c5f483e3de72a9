// Chooses and creates the level when the scene starts: the test level when one
// is set, else the saved level count's entry of the play order (repeating),
// then arms the start and sets up the touch input.
#pragma once
#include <string_view>
#include <vector>

#include "Singleton.h"

namespace bloom {

class Level;
class Prefab;
class Transform;

class LevelHandler : public Singleton<LevelHandler> {
public:
    const Prefab* testLevel = nullptr;     // always created when set
    Transform* pool = nullptr;             // parent of the created level
    std::vector<const Prefab*> allLevels;  // level templates in play order, each read when played
    Level* crntLevel = nullptr;            // the created level; none until CreateLevel made one

    // Creates the level and initialises the touch input, before the first frame.
    void Start() override;
    // Creates the chosen level under `pool` and sets canStart; with no template at all does nothing.
    void CreateLevel();
    // The created level, or none.
    Level* GetLevel() const { return crntLevel; }

    std::string_view TypeName() const override { return "LevelHandler"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
