// `bloomrun check`: loads level templates with the scene "Game" as the game
// does (same registry, prefab library and scene loader; the level under test
// is the level handler's test level) and reports what would break play:
//   - data the loader refuses (the DataError, naming file, object and field);
//   - a flower or bouquet pool smaller than what the level can have in play
//     at once, or no pool for a class the game asks for;
//   - converter machines not numbered 1, 2, 3, ... in track order;
//   - a collider thinner along z than one physics step (0.02 s) of what
//     crosses it: the woman at 9 u/s in the walking half, the hand at 11 u/s
//     in the runner half and twice that inside the level end;
//   - a missing tag or collider where a rule looks for one (placement points,
//     obstacles, finish, end, cubes, bouquets, doors, machines, ...).
// Nothing is written: the check runs on a store in memory.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bloom::app {

// One thing that would break play, with the file and the object it is about.
struct LevelProblem {
    std::string file;    // as the user named it, or "content/<path>"
    std::string object;  // object path inside the level ("Level01/Runner/Machine2"); empty: the whole level
    std::string what;

    // "file: object: what" (without the object when there is none).
    std::string Line() const;
};

class LevelChecker {
public:
    // Reads the scene, prefabs and levels from `contentDir`.
    explicit LevelChecker(std::string contentDir);
    ~LevelChecker();
    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    // The level templates the scene lists, in play order, as content paths
    // ("levels/level01.json"). Throws DataError when the scene is refused.
    std::vector<std::string> SceneLevels();

    // Checks the level file at `file`, a path on disk inside the content
    // folder or anywhere else (its prefab paths still resolve in the content
    // folder). Empty: nothing would break play.
    std::vector<LevelProblem> CheckFile(const std::string& file);
    // Checks the level at content path `path` ("levels/level01.json").
    std::vector<LevelProblem> CheckContentPath(const std::string& path);

private:
    struct Files;
    std::vector<LevelProblem> Check(const std::string& path, const std::string& shown);

    std::string contentDir_;
    std::unique_ptr<Files> files_;
    int extraCount_ = 0;  // files from outside the content folder read so far
};

}  // namespace bloom::app
