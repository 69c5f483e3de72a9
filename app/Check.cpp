#include "Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ContentFiles.h"
#include "game/field/Door.h"
#include "game/field/Flower.h"
#include "game/field/FlowerCircle.h"
#include "game/field/FlowerCollector.h"
#include "game/field/FlowerTrigger.h"
#include "game/field/GateAreaTrigger.h"
#include "game/field/MCollisionHandler.h"
#include "game/field/PoolManager.h"
#include "game/field/WeatherGate.h"
#include "game/flow/Configs.h"
#include "game/flow/Level.h"
#include "game/flow/LevelHandler.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevenEndTrigger.h"
#include "game/player/PlayerController.h"
#include "game/register.h"
#include "game/stack/ConverterMachine.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjectCollector.h"
#include "game/stack/StackObjects.h"
#include "game/ui/RotateAround.h"

namespace fs = std::filesystem;

namespace bloom::app {

namespace {

// Seconds per physics step. Speed times this is the distance covered between two collision tests,
// so at 10 u/s a collider thinner than 0.20 could be jumped over.
constexpr float kPhysicsStep = 0.02f;
// The level end doubles the hand's speed once its stack is spent.
constexpr float kLevelEndSpeedFactor = 2;
// Rank 5 hands 5 * 3 + 2 bouquets over to the hand.
constexpr int kMostHandedOver = 17;
// A weather gate opens its flowers this long after the woman chose a door.
constexpr float kGateFlowerDelay = 1.5f;
// Frames run so that every behaviour of the level has started (rings laid
// out, level end built, switch moved) before the level is looked at.
constexpr int kSettleFrames = 6;
// Six settle frames of this length cover 0.1 s of game time.
constexpr float kFrame = 1.0f / 60;

// Two decimals for messages only; the checks compare the unrounded values, so two numbers in a
// message can look equal.
std::string Fixed(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", double(v));
    return b;
}

// Every object of the subtree, parents before children, inactive ones too.
void Collect(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (Transform* c : obj.transform().children()) Collect(c->gameObject(), out);
}

// The object's path from `root` (included) down, as the loader names it.
std::string PathOf(const GameObject& obj, const GameObject& root) {
    std::string path = obj.name;
    for (const Transform* t = &obj.transform(); t != &root.transform() && t->parent(); t = t->parent())
        path = t->parent()->gameObject().name + "/" + path;
    return path;
}

// Tests the object itself, its parents and `root`, then stops, so parents of the level in the
// scene do not count.
bool HasAncestorWith(const GameObject& obj, const GameObject& root, bool (*test)(const GameObject&)) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        if (test(t->gameObject())) return true;
        if (t == &root.transform()) break;
    }
    return false;
}

// Used with HasAncestorWith, so a collider counts as spinning when a parent inside the level turns
// it.
bool Spins(const GameObject& o) { return o.GetComponent<RotateAround>() != nullptr; }

// The thinnest extent along z a collider can show: its world box, or, when it
// spins, its smallest dimension (a turning bar is thinnest edge-on).
float Thickness(const Collider& c, bool spinning) {
    if (!spinning) return c.bounds().size().z;
    // The box size is local, so it is scaled to world units; fabs is needed because a mirrored
    // object has a negative scale. A bar of 4 x 1 x 0.3 at scale 1 counts as 0.3 thick, however it
    // is turned at the moment.
    const Vec3 s = c.transform().lossyScale();
    if (auto* b = dynamic_cast<const BoxCollider*>(&c))
        return std::min({std::fabs(b->size().x * s.x), std::fabs(b->size().y * s.y), std::fabs(b->size().z * s.z)});
    return c.bounds().size().z;  // a sphere is the same from every side
}

// Most intervals [from, to) open at one point.
int MostAtOnce(std::vector<std::pair<float, float>> spans) {
    // Each span becomes a +1 where it opens and a -1 where it closes, and the running sum is the
    // number open.
    std::vector<std::pair<float, int>> edges;
    for (auto [a, b] : spans) {
        edges.push_back({a, +1});
        edges.push_back({b, -1});
    }
    // At equal places the -1 sorts before the +1, which keeps the spans half-open: [0, 2) and [2,
    // 3) give 1, while [0, 2) and [1, 3) give 2. A span with from equal to to adds nothing.
    std::sort(edges.begin(), edges.end(),
              [](auto& l, auto& r) { return l.first != r.first ? l.first < r.first : l.second < r.second; });
    int now = 0, most = 0;
    for (auto [z, d] : edges) most = std::max(most, now += d);
    return most;
}

// The first pool whose type is exactly `type`; a pool of a derived type does not match, and one
// without a pooledType is passed over. Null when there is none.
const PoolManager::Pool* PoolOf(const PoolManager& pm, const std::type_info& type) {
    for (const PoolManager::Pool& p : pm.pools)
        if (p.pooledType && *p.pooledType == type) return &p;
    return nullptr;
}

// Looks at one built level and lists what would break play.
class LevelReview {
public:
    // Lists the objects once, so the level must be fully built by now; anything created later is
    // not looked at. The references must outlive the review.
    LevelReview(Runtime& rt, GameObject& level, std::string file, std::vector<LevelProblem>& out)
        : rt_(rt), level_(level), file_(std::move(file)), out_(out) {
        Collect(level_, objects_);
    }

    // FindZones has to come first: CheckTags reads levelEnd_, and CheckThickness needs switchZ_
    // and endZ_ through SpeedAt. CheckPools comes last because FlowersAtOnce turns the woman,
    // which would change the world box that CheckMovers measures.
    void Run() {
        FindZones();
        CheckTags();
        CheckThickness();
        CheckMovers();
        CheckMachines();
        CheckPools();
    }

private:
    // A null obj leaves the object path empty, for problems that belong to the scene rather than
    // to one object.
    void Problem(const GameObject* obj, std::string what) {
        out_.push_back({file_, obj ? PathOf(*obj, level_) : "", std::move(what)});
    }
    // A problem of the scene's pools with this level.
    void PoolProblem(std::string what) { out_.push_back({file_, "PoolManager", std::move(what)}); }

    std::string At(const GameObject& o) const { return " (z " + Fixed(o.transform().position().z) + ")"; }

    // Sets switchZ_, endZ_ and levelEnd_. What is missing is reported once here, and its z stays
    // at the far default, so the later checks can still run.
    void FindZones() {
        Level* level = level_.GetComponent<Level>();
        if (!level) {
            Problem(&level_, "the root has no Level: the switch to the runner half is never placed");
        } else if (!level->tr_mechanicSwitcherPos) {
            Problem(&level_, "Level has no tr_mechanicSwitcherPos: the walking half never ends");
        } else {
            switchZ_ = level->tr_mechanicSwitcherPos->position().z;
        }
        StackController* hand = StackController::I;
        if (!hand || !hand->mechanicsSwitcher) Problem(nullptr, "the scene's hand has no mechanicsSwitcher to place");
        // If there are several LevelEnd objects, the last in tree order sets the zone.
        for (GameObject* o : objects_)
            if (auto* end = o->GetComponent<LevelEnd>()) {
                levelEnd_ = end;
                endZ_ = o->transform().position().z;
            }
        if (!levelEnd_) Problem(&level_, "no LevelEnd: bouquets passing the finish have nowhere to go");
    }

    // Speed of what crosses a collider at world z: the woman, the hand, or the hand at the level end.
    float SpeedAt(float z) const {
        // With the switch at z 100 and the end at z 200, something at 99 is met at walking speed,
        // at 100 at stack speed and at 200 at twice that. Without a switch place, everything short
        // of z 1e9 is judged at walking speed.
        if (z < switchZ_) return Configs::Player::speed;
        if (z < endZ_) return Configs::Player::stackSpeed;
        return Configs::Player::stackSpeed * kLevelEndSpeedFactor;
    }

    // Compares each object's name, tag, collider and components with one another. One object can
    // yield several problems, as no check ends the loop.
    void CheckTags() {
        // Both need the tag and a collider on the same object, so a tagged object without one does
        // not satisfy the check after the loop.
        bool finish = false, end = false;
        for (GameObject* o : objects_) {
            Collider* col = o->GetComponent<Collider>();
            const std::string& tag = o->tag;
            // rfind from position 0 can match only at the start of the name, so "MyObstacle" does
            // not count.
            auto starts = [&](std::string_view prefix) { return o->name.rfind(prefix, 0) == 0; };
            // An object named "Obstacle..." without a collider passes, for instance a parent that
            // merely groups others.
            if (col && starts("Obstacle") && tag != "Obstacle")
                Problem(o, "an obstacle's collider is tagged \"" + tag + "\", not \"Obstacle\": nothing hits it");
            if (starts("Placement") && tag != "FlowerPlacement")
                Problem(o, "a placement point tagged \"" + tag + "\", not \"FlowerPlacement\": no flower opens here");
            // A tag equals at most one of these, so an object gets at most one such message.
            for (const char* t : {"Obstacle", "FlowerPlacement", "Finish", "End", "Multiplier", "StackedFlower"})
                if (tag == t && !col) Problem(o, "tagged \"" + tag + "\" but has no collider: nothing meets it");
            if (tag == "Obstacle" && col && !col->isTrigger())
                Problem(o, "a solid obstacle: the woman's solid collecting volume never hears it; make it a trigger");
            if (tag == "Finish" && col) finish = true;
            if (tag == "End" && col) end = true;

            // A missing collider and a solid one are reported alike, since neither raises a
            // trigger.
            auto needTrigger = [&](const char* what) {
                if (!col || !col->isTrigger())
                    Problem(o, std::string(what) + " without a trigger collider on its object");
            };
            if (o->GetComponent<ConverterMachine>()) needTrigger("a converter machine");
            if (o->GetComponent<Door>()) needTrigger("a door");
            if (o->GetComponent<GateAreaTrigger>()) needTrigger("a gate area");
            if (auto* door = o->GetComponent<Door>(); door && !door->parentGate)
                Problem(o, "a door without parentGate: walking through it decides nothing");
            // The reverse of needTrigger: here the collider must be solid.
            if (o->GetComponent<MCollisionHandler>() && (!col || col->isTrigger()))
                Problem(o, "collision rules on an object without a solid collider: they are never raised");
            // These are the loose bouquets that belong to the level itself; CheckPools counts the
            // same objects against the pool's size.
            if (auto* so = o->GetComponent<StackObjects>()) {
                if (tag != "StackedFlower") Problem(o, "a bouquet tagged \"" + tag + "\", not \"StackedFlower\"");
                if (!so->col) Problem(o, "a bouquet without col: it cannot be thrown and land again");
                if (!so->canCollect) Problem(o, "a loose bouquet with canCollect false: the stack cannot pick it up");
            }
            if (auto* cube = o->GetComponent<LevenEndTrigger>()) {
                if (tag != "Multiplier") Problem(o, "a multiplier cube tagged \"" + tag + "\", not \"Multiplier\"");
                if (!cube->col) Problem(o, "a multiplier cube without col: it would take every bouquet");
            }
            if (auto* ring = o->GetComponent<FlowerCircle>(); ring && !ring->prefab)
                Problem(o, "a flower circle without prefab: it lays out nothing");
            // Each empty entry gets its own message. FlowersAtOnce skips empty entries, so they do
            // not add to the flowers wanted.
            if (auto* gate = o->GetComponent<WeatherGate>()) {
                for (Transform* t : gate->freshFlowerPos)
                    if (!t) Problem(o, "an empty entry in freshFlowerPos");
                for (Transform* t : gate->rottenFlowerPos)
                    if (!t) Problem(o, "an empty entry in rottenFlowerPos");
            }
        }
        // Asked only when there is a LevelEnd, because its absence is already reported by
        // FindZones.
        if (levelEnd_ && !finish) Problem(&level_, "no collider tagged \"Finish\": the level end never starts");
        if (levelEnd_ && !end) Problem(&level_, "no collider tagged \"End\": the hand never finishes the level");
    }

    // Judges every collider of the level, triggers and solid ones alike, by the speed at the z of
    // its own centre.
    void CheckThickness() {
        for (GameObject* o : objects_) {
            // An object may carry more than one collider, so all its components are searched.
            std::vector<Collider*> cols;
            for (auto& c : o->components())
                if (auto* col = dynamic_cast<Collider*>(c.get())) cols.push_back(col);
            for (Collider* col : cols) {
                const float z = col->bounds().center().z;
                const float speed = SpeedAt(z);
                const float need = speed * kPhysicsStep;
                const float thick = Thickness(*col, HasAncestorWith(*o, level_, Spins));
                // The small allowance keeps rounding from raising a problem: where 0.20 is needed,
                // 0.19995 still passes. HasAncestorWith decides above whether the collider is
                // measured as it stands or at its thinnest.
                if (thick + 1e-4f < need)
                    Problem(o, "collider only " + Fixed(thick) + " thick along z" + At(*o) + ": at " + Fixed(speed) +
                                   " u/s one physics step moves " + Fixed(need) + ", so it can be skipped");
            }
        }
    }

    // The scene's own moving volumes must not skip what they cross either: the
    // woman's at her speed, the hand's collector and the bouquets at the level end's.
    void CheckMovers() {
        // These objects stand outside the level, so their paths start at their own topmost parent.
        // Thickness is taken from the world box as it stands, without the spinning case.
        auto check = [&](GameObject& o, float speed, const char* what) {
            for (auto& c : o.components())
                if (auto* col = dynamic_cast<Collider*>(c.get())) {
                    const float need = speed * kPhysicsStep;
                    if (Thickness(*col, false) + 1e-4f < need)
                        out_.push_back({file_, PathOf(o, o.transform().root().gameObject()),
                                        std::string(what) + " only " + Fixed(Thickness(*col, false)) +
                                            " thick along z: at " + Fixed(speed) + " u/s one physics step moves " +
                                            Fixed(need)});
                }
        };
        // The collector and the bouquets also move at normal stack speed, but the level end is the
        // faster case and therefore the stricter one.
        const float endSpeed = Configs::Player::stackSpeed * kLevelEndSpeedFactor;
        if (PlayerController* woman = PlayerController::I)
            check(woman->gameObject(), Configs::Player::speed, "the woman's collecting volume is");
        std::vector<StackObjectCollector*> collectors;
        rt_.scene().FindAll(collectors);
        for (StackObjectCollector* c : collectors) check(c->gameObject(), endSpeed, "the hand's collector is");
        std::vector<StackObjects*> bouquets;
        rt_.scene().FindAll(bouquets);
        // Bouquets inside the level were already measured by CheckThickness, so the first one
        // outside it is looked for.
        for (StackObjects* b : bouquets)
            if (!b->gameObject().transform().IsChildOf(level_.transform())) {
                check(b->gameObject(), endSpeed, "a pooled bouquet is");
                break;  // the pool's copies are alike
            }
    }

    // Checks that the machine numbers rise without gaps in the order the hand meets them.
    void CheckMachines() {
        std::vector<std::pair<float, GameObject*>> machines;
        for (GameObject* o : objects_)
            if (o->GetComponent<ConverterMachine>()) machines.push_back({o->transform().position().z, o});
        // Sorted by z because tree order need not follow the track; the stable sort keeps machines
        // at the same z in tree order, so messages come out the same each time.
        std::stable_sort(machines.begin(), machines.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Along the track each machine repeats the last number (side by side) or raises it by one.
        int last = 0;
        const GameObject* lastObj = nullptr;
        for (auto& [z, o] : machines) {
            const int id = o->GetComponent<ConverterMachine>()->id;
            // Numbers 1, 1, 2, 3 pass. In 1, 3, 4 only the 3 is reported.
            if (id != last && id != last + 1) {
                std::string what = "converter machine " + std::to_string(id) + At(*o);
                what += lastObj ? " follows machine " + std::to_string(last) + At(*lastObj) + ": expected " +
                                      std::to_string(last) + " or " + std::to_string(last + 1)
                                : " is the first along the track: expected 1";
                Problem(o, what + " (a machine converts only the kind just below its number)");
            }
            // Goes on from the number found, not the one expected, so one gap gives one message
            // instead of one for each machine behind it.
            last = id;
            lastObj = o;
        }
    }

    // Compares the sizes of the scene's two pools with the most this level can ask for at once.
    // Without a PoolManager there is nothing to compare, so it stops after that one problem.
    void CheckPools() {
        PoolManager* pm = PoolManager::I;
        if (!pm) return PoolProblem("the scene has no PoolManager");
        const PoolManager::Pool* flowers = PoolOf(*pm, typeid(Flower));
        const PoolManager::Pool* bouquets = PoolOf(*pm, typeid(StackObjects));
        if (!flowers) PoolProblem("the scene has no Flower pool: no flower ever opens");
        if (!bouquets) PoolProblem("the scene has no StackObjects pool: the hand gets no bouquets");

        int loose = 0;
        for (GameObject* o : objects_)
            if (o->GetComponent<StackObjects>()) ++loose;
        // The worst case: the highest rank's bouquets plus every loose one picked up. With 4 loose
        // bouquets that is 17 + 4 = 21, so a pool of 20 is reported.
        const int mostBouquets = kMostHandedOver + loose;
        if (bouquets && bouquets->poolSize < mostBouquets)
            PoolProblem("the bouquet pool holds " + std::to_string(bouquets->poolSize) + ", but a run can hold " +
                        std::to_string(mostBouquets) + " bouquets (" + std::to_string(kMostHandedOver) +
                        " handed over + " + std::to_string(loose) + " loose on the track)");

        if (flowers) {
            // Found only when there is a flower pool, so a missing PlayerController goes
            // unmentioned here if the pool is missing too.
            const int most = FlowersAtOnce();
            if (flowers->poolSize < most)
                PoolProblem("the flower pool holds " + std::to_string(flowers->poolSize) + ", but up to " +
                            std::to_string(most) +
                            " flowers are wanted at once (placements within the flower trigger's reach"
                            " plus a gate's flowers)");
        }
    }

    // A placement's flower is wanted from when the flower trigger's front
    // reaches it until the woman's collecting volume has passed it; a gate's
    // flowers from their opening, 1.5 s after the door, until she passes them.
    int FlowersAtOnce() {
        // Works by turning each flower's time of need into a stretch of the woman's z, then asking
        // MostAtOnce for the deepest overlap. Without a woman it returns 0, which no pool size
        // falls short of.
        PlayerController* woman = PlayerController::I;
        if (!woman) {
            Problem(nullptr, "the scene has no PlayerController");
            return 0;
        }
        GameObject& w = woman->gameObject();
        // She runs facing +z: measure her volumes that way.
        w.transform().SetRotation(Quat());
        // Her volumes are measured as distances from her own z, so they can be applied at any
        // place along the track.
        const float wz = w.transform().position().z;
        float front = 0, back = 0;
        std::vector<FlowerTrigger*> triggers;
        w.GetComponentsInChildren(triggers, true);
        // The trigger reaching furthest ahead decides, as it is the first to meet a placement.
        for (FlowerTrigger* t : triggers)
            if (auto* c = t->gameObject().GetComponent<Collider>()) front = std::max(front, c->bounds().max.z - wz);
        // How far her collecting volume trails behind her z. It counts only when the collider and
        // the FlowerCollector are on her own object; otherwise back stays 0.
        if (auto* c = w.GetComponent<Collider>(); c && w.GetComponent<FlowerCollector>()) back = wz - c->bounds().min.z;

        std::vector<std::pair<float, float>> spans;
        // With front 6 and back 1, a placement at z 20 needs its flower while she is between z 14
        // and z 21.
        for (GameObject* o : objects_)
            if (o->CompareTag("FlowerPlacement")) {
                const float z = o->transform().position().z;
                spans.push_back({z - front, z + back});
            }
        for (GameObject* o : objects_)
            if (auto* gate = o->GetComponent<WeatherGate>()) {
                // The delay becomes distance at walking speed: at 6 u/s the flowers would open 9
                // units past the gate. The gate's own z stands for the place where the door is
                // chosen.
                const float open = o->transform().position().z + kGateFlowerDelay * Configs::Player::speed;
                // The longer of the two lists is taken as the worst case, whichever door is
                // chosen.
                const auto& bigger = gate->freshFlowerPos.size() >= gate->rottenFlowerPos.size()
                                         ? gate->freshFlowerPos
                                         : gate->rottenFlowerPos;
                // A flower already behind her when it opens gets an empty span through the max.
                // Otherwise the span would end before it began and pull the running sum down for
                // other flowers.
                for (Transform* t : bigger)
                    if (t) spans.push_back({open, std::max(open, t->position().z + back)});
            }
        return MostAtOnce(std::move(spans));
    }

    Runtime& rt_;
    GameObject& level_;
    std::string file_;
    std::vector<LevelProblem>& out_;
    std::vector<GameObject*> objects_;
    // Far beyond any ordinary track, so a zone whose start was not found is never reached in
    // SpeedAt.
    float switchZ_ = 1e9f;
    float endZ_ = 1e9f;
    // Stays null when the level has no LevelEnd, which also silences the checks for the "Finish"
    // and "End" tags.
    LevelEnd* levelEnd_ = nullptr;
};

// The library needs the engine's components and the game's own, since level files may use both.
ComponentRegistry MakeRegistry() {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    RegisterGameComponents(r);
    return r;
}

// Replaces the first occurrence of `from` in `s` by `to`.
std::string ReplaceFirst(std::string s, const std::string& from, const std::string& to) {
    if (auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

// Gives "file: object: what", or "file: what" when the problem names no object.
std::string LevelProblem::Line() const { return file + ": " + (object.empty() ? "" : object + ": ") + what; }

// The content folder, with files from elsewhere laid over it under "checked/".
struct LevelChecker::Files : ContentFiles {
    // The library gets this object as its source of files, so whatever it loads goes through Read
    // below and sees the laid-over files too.
    explicit Files(const std::string& dir) : disk(dir), registry(MakeRegistry()), library(*this, registry) {}
    std::optional<std::string> Read(std::string_view path) const override {
        // Files laid over come first and hide a file of the same path on disk.
        if (auto text = extra.Read(path)) return text;
        return disk.Read(path);
    }
    bool Exists(std::string_view path) const override { return extra.Exists(path) || disk.Exists(path); }
    DiskContentFiles disk;
    MemoryContentFiles extra;
    // Must stay declared before library, whose constructor takes it: members are built in order of
    // declaration and destroyed in reverse.
    ComponentRegistry registry;
    PrefabLibrary library;
};

// Files is built from contentDir_ because the parameter has been moved from by then; this relies
// on contentDir_ being declared before files_.
LevelChecker::LevelChecker(std::string contentDir)
    : contentDir_(std::move(contentDir)), files_(std::make_unique<Files>(contentDir_)) {}

// Defined here because unique_ptr can destroy Files only where the type is complete.
LevelChecker::~LevelChecker() = default;

// Loads the scene just to read the level list from its LevelHandler, without running a frame.
// Empty list slots are left out, and a scene without a handler gives an empty list.
std::vector<std::string> LevelChecker::SceneLevels() {
    Runtime rt;
    rt.SetSceneLoader(MakeSceneLoader(files_->library));
    rt.LoadScene("Game");
    std::vector<std::string> out;
    if (LevelHandler* lh = LevelHandler::I)
        for (const Prefab* p : lh->allLevels)
            if (p) out.push_back(p->name());
    return out;
}

std::vector<LevelProblem> LevelChecker::CheckContentPath(const std::string& path) {
    return Check(path, ShownPath(path));
}

// A file inside the content folder is checked under its own content path; one from elsewhere is
// copied into memory first. Either way the problems name the file as the caller gave it.
std::vector<LevelProblem> LevelChecker::CheckFile(const std::string& file) {
    std::error_code ec;
    // Both paths are made absolute and canonical, so that links and ".." do not hide that the file
    // lies in the content folder. Errors go into ec instead of being thrown.
    const fs::path full = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const fs::path root = fs::weakly_canonical(fs::absolute(contentDir_, ec), ec);
    const fs::path rel = full.lexically_relative(root);
    // With the folder "content", the file "content/levels/a.json" becomes "levels/a.json". A first
    // part of ".." means the file lies outside, and an empty result means no relative path exists.
    if (!rel.empty() && *rel.begin() != ".." && IsContentPath(rel.generic_string()))
        return Check(rel.generic_string(), file);

    std::ifstream in(file, std::ios::binary);
    if (!in) return {{file, "", "cannot read this file"}};
    std::stringstream text;
    text << in.rdbuf();
    // A fresh path each time, so that a file checked twice is read anew.
    const std::string path = "checked/level" + std::to_string(++extraCount_) + ".json";
    // The text must be in place before Check, which has the library read it back by this path.
    files_->extra.Set(path, text.str());
    return Check(path, file);
}

// Loads, builds and reviews one level. Exceptions derived from std::exception become entries in
// the list, beside the problems found before them.
std::vector<LevelProblem> LevelChecker::Check(const std::string& path, const std::string& shown) {
    std::vector<LevelProblem> out;
    // Messages of the data layer name content paths; show the file as the user named it.
    auto refused = [&](const std::string& message) {
        // A leading path with its colon is dropped, as Line() puts the file in front anyway; a
        // path that is still in the text is then replaced by the shown name.
        out.push_back(
            {shown, "", ReplaceFirst(ReplaceFirst(message, ShownPath(path) + ": ", ""), ShownPath(path), shown)});
    };
    try {
        // Fetched before the Runtime is made, so an unreadable level ends the check before a scene
        // is loaded.
        const Prefab& level = files_->library.Get(path);
        Runtime rt;
        rt.SetSceneLoader(MakeSceneLoader(files_->library));
        rt.LoadScene("Game");
        LevelHandler* handler = LevelHandler::I;
        if (!handler) {
            out.push_back({shown, "", "the scene \"Game\" has no LevelHandler to create the level"});
            return out;
        }
        // Set before the first frame, because the level is built while the settle frames run.
        handler->testLevel = &level;
        for (int i = 0; i < kSettleFrames; ++i) rt.Frame(kFrame);
        Level* made = handler->GetLevel();
        GameObject* root = made ? &made->gameObject() : nullptr;
        // A level whose root has no Level component cannot come back from GetLevel. Taking the
        // pool's last child instead lets the review still look at it and report the missing Level.
        if (!root && handler->pool && handler->pool->childCount() > 0)
            root = &handler->pool->GetChild(handler->pool->childCount() - 1)->gameObject();
        if (!root) {
            out.push_back({shown, "", "the level was not created"});
            return out;
        }
        // Runs while rt is alive, as the review holds references into its scene.
        LevelReview(rt, *root, shown, out).Run();
    } catch (const DataError& e) {
        // Messages about the data get their content paths rewritten; other exceptions below are
        // shown as they are.
        refused(e.what());
    } catch (const std::exception& e) {
        out.push_back({shown, "", std::string("loading failed: ") + e.what()});
    }
    return out;
}

}  // namespace bloom::app
