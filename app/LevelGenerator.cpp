#include "LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Random.h"

namespace bloom::app {

namespace {

constexpr int kFirstGenerated = 7;
constexpr int kLastRising = 60;      // difficulty reaches 1 here
constexpr float kLane = 2.2f;        // side lanes of the walking half
constexpr float kGateReach = 44.0f;  // a gate and the fresh flowers behind it
constexpr float kMinObstacleGap = 9.0f;
// How far along the runner track the hand's place decides where its bouquets meet an obstacle: a Legend's
// stack of some twenty bouquets, each riding ahead of the last and following its sideways move a moment later.
constexpr float kStackReach = 50.0f;
constexpr int kRunnerLayouts = 5;
constexpr int kLevelsPerTheme = 4;

using Rgb = std::array<float, 3>;

struct Theme {
    Rgb meadow, path, runner;
    std::array<const char*, 2> decor;  // scenery prefabs beside the track
    std::array<const char*, 2> still;  // walking half's standing obstacles
    const char* runnerStill;           // runner half's standing obstacle
    float spinShare;                   // of the moving obstacles, the share that spins rather than slides
    Rgb cubesFrom, cubesTo;            // the level end's multiplier cube row
};

const std::array<Theme, 6> kThemes = {{
    {{0.46f, 0.8f, 0.36f}, {0.95f, 0.84f, 0.66f}, {0.98f, 0.74f, 0.8f}, {"tree", "bush"}, {"rock", "puddle"},
     "fence", 0.5f, {1, 0.55f, 0.75f}, {0.55f, 0.35f, 1}},
    {{0.86f, 0.74f, 0.5f}, {0.97f, 0.9f, 0.72f}, {0.95f, 0.7f, 0.55f}, {"boulder", "bush"}, {"cactus", "rock"},
     "fence", 0.7f, {1, 0.75f, 0.3f}, {0.95f, 0.35f, 0.25f}},
    {{0.55f, 0.78f, 0.4f}, {0.9f, 0.8f, 0.7f}, {1, 0.85f, 0.6f}, {"tree", "tree"}, {"puddle", "cactus"}, "fence",
     0.3f, {0.5f, 0.9f, 0.5f}, {0.2f, 0.6f, 0.45f}},
    {{0.4f, 0.66f, 0.45f}, {0.85f, 0.85f, 0.8f}, {0.75f, 0.8f, 0.98f}, {"pine", "boulder"}, {"rock", "rock"},
     "fence", 0.6f, {0.5f, 0.8f, 1}, {0.3f, 0.35f, 0.9f}},
    {{0.6f, 0.7f, 0.35f}, {0.98f, 0.8f, 0.6f}, {1, 0.65f, 0.55f}, {"bush", "pine"}, {"puddle", "rock"}, "fence",
     0.4f, {1, 0.6f, 0.4f}, {0.8f, 0.25f, 0.5f}},
    {{0.5f, 0.82f, 0.5f}, {1, 0.88f, 0.9f}, {0.9f, 0.75f, 1}, {"tree", "bush"}, {"cactus", "puddle"}, "fence",
     0.5f, {1, 0.7f, 0.9f}, {0.7f, 0.4f, 1}},
}};

// Numbers as short, stable text: two decimals at most, no trailing zeros.
std::string Num(float v) {
    float r = std::round(v * 100.0f) / 100.0f;
    if (r == 0) r = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(r));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Vec(float x, float y, float z) {
    std::string out = "[";
    out += Num(x);
    out += ", ";
    out += Num(y);
    out += ", ";
    out += Num(z);
    out += ']';
    return out;
}
std::string Color(const Rgb& c) { return Vec(c[0], c[1], c[2]); }

uint64_t LevelSeed(int number, uint64_t seed) { return seed * 0x9E3779B97F4A7C15ULL + uint64_t(number) * 7919u; }

// Writes one level: objects one per line, under the level's four groups.
class Writer {
public:
    Writer(const LevelKnobs& k, uint64_t seed)
        : k_(k), theme_(kThemes[size_t(k.theme)]), random_(LevelSeed(k.number, seed)) {}

    std::string Write() {
        runnerStart_ = float(k_.walkLength) + 12.0f;  // the switcher's runner start anchor
        levelEnd_ = runnerStart_ + float(k_.runnerLength);
        Walk();
        Run();
        Scenery();
        char name[16];
        std::snprintf(name, sizeof name, "Level%02d", k_.number);
        std::string out = "{\"objects\": [{\"name\": \"" + std::string(name) +
                          "\", \"components\": [{\"type\": \"Level\", \"tr_mechanicSwitcherPos\": \"#switcherPos\"}],"
                          " \"children\": [\n";
        out += "{\"id\": \"switcherPos\", \"name\": \"SwitcherPos\", \"position\": " +
               Vec(0, 0, float(k_.walkLength)) + "},\n";
        Group(out, "Scenery", scenery_);
        Group(out, "Field", field_);
        Group(out, "Runner", runner_);
        out += "{\"prefab\": \"prefabs/level_end.json\", \"position\": " + Vec(0, 0, levelEnd_) +
               ", \"components\": [{\"type\": \"LevelEnd\", \"colorStart\": " + Color(theme_.cubesFrom) +
               ", \"colorEnd\": " + Color(theme_.cubesTo) + "}]}\n]}]}\n";
        return out;
    }

private:
    // A named group of objects; the level end always follows it.
    static void Group(std::string& out, const char* name, const std::vector<std::string>& items) {
        out += "{\"name\": \"" + std::string(name) + "\", \"children\": [\n";
        for (size_t i = 0; i < items.size(); ++i) out += items[i] + (i + 1 < items.size() ? ",\n" : "\n");
        out += "]},\n";
    }

    void Placement(float x, float z) {
        field_.push_back("{\"prefab\": \"prefabs/placement.json\", \"position\": " + Vec(x, 0, z) + "}");
    }
    // Two rows side by side along z at lane x.
    void Line(float x, float z0, float length, float step) {
        for (float z = z0; z <= z0 + length; z += step) {
            Placement(x - 0.4f, z);
            Placement(x + 0.4f, z);
        }
    }
    void Snake(float z0, float length, float amp, float phase) {
        for (float z = z0; z <= z0 + length; z += k_.flowerStep) {
            const float x = amp * std::sin(2.0f * 3.14159265f * (z - z0) / k_.snakeWave + phase);
            Placement(x - 0.4f, z);
            Placement(x + 0.4f, z);
        }
    }
    float SnakeX(float z0, float z, float amp, float phase) const {
        return amp * std::sin(2.0f * 3.14159265f * (z - z0) / k_.snakeWave + phase);
    }

    // A walking obstacle at lane x unless one stands too close before it.
    void WalkObstacle(float x, float z) {
        if (z - lastObstacleZ_ < kMinObstacleGap || z > float(k_.walkLength) - 10.0f) return;
        lastObstacleZ_ = z;
        if (random_.Value() >= k_.movingShare) {
            const char* kind = theme_.still[size_t(random_.Range(0, 2))];
            field_.push_back("{\"prefab\": \"prefabs/obstacle_" + std::string(kind) + ".json\", \"position\": " +
                             Vec(std::clamp(x, -kLane, kLane), 0, z) + "}");
        } else if (random_.Value() < theme_.spinShare) {
            // A spinning bar in the middle: its ends leave the lanes' outer edges free at every angle.
            const float speed = (80.0f + 60.0f * k_.difficulty) * (random_.Value() < 0.5f ? -1.0f : 1.0f);
            field_.push_back("{\"prefab\": \"prefabs/obstacle_sprinkler.json\", \"position\": " + Vec(0, 0, z) +
                             ", \"components\": [{\"type\": \"RotateAround\", \"speed\": " + Num(speed) + "}]}");
        } else {
            // A bee crossing from one side to the other and back.
            const float side = x < 0 ? -1.0f : 1.0f;
            field_.push_back("{\"prefab\": \"prefabs/obstacle_bee.json\", \"position\": " + Vec(2.5f * side, 0, z) +
                             ", \"components\": [{\"type\": \"MoveRoutine\", \"targetOffset\": " + Num(-5.0f * side) +
                             "}]}");
        }
    }

    // Obstacles owed by a stretch of `length`: the density knob, carried over from stretch to stretch.
    int ObstaclesFor(float length) {
        owed_ += length * k_.obstaclesPer100 / 100.0f;
        const int n = int(owed_);
        owed_ -= float(n);
        return n;
    }

    void Walk() {
        const float end = float(k_.walkLength) - 14.0f;
        std::vector<float> gates;
        for (int g = 0; g < k_.gates; ++g)
            gates.push_back(std::round(float(k_.walkLength) * float(g + 1) / float(k_.gates + 1) - 20.0f));
        size_t nextGate = 0;
        float z = 8.0f;
        while (z < end) {
            if (nextGate < gates.size() && z + 20.0f > gates[nextGate]) {
                const float gz = std::max(z, gates[nextGate]);
                const bool goodLeft = random_.Value() < 0.5f;
                field_.push_back(std::string("{\"prefab\": \"prefabs/weather_gate_") + (goodLeft ? "left" : "right") +
                                 ".json\", \"position\": " + Vec(0, 0, gz) + "}");
                z = gz + kGateReach;
                ++nextGate;
                continue;
            }
            const float roll = random_.Value();
            float length;
            if (roll < k_.splitShare) {
                // Two lanes, one guarded at its start: the player picks a side.
                length = std::round(random_.Range(22.0f, 30.0f));
                Line(-kLane, z, length, 1.0f);
                Line(kLane, z, length, 1.0f);
                const float guarded = random_.Value() < 0.5f ? -kLane : kLane;
                lastObstacleZ_ = -100;  // the choice comes first
                WalkObstacle(guarded, z + 3.0f);
                for (int i = 1, n = ObstaclesFor(length); i <= n; ++i)
                    WalkObstacle(random_.Value() < 0.5f ? -kLane : kLane, z + length * float(i) / float(n + 1));
            } else if (roll < k_.splitShare + 0.15f && k_.difficulty > 0.1f) {
                length = 14.0f;
                const float x = random_.Value() < 0.5f ? -1.8f : 1.8f;
                field_.push_back("{\"prefab\": \"prefabs/flower_ring.json\", \"position\": " + Vec(x, 0, z + 4) + "}");
                if (ObstaclesFor(length) > 0) WalkObstacle(-x, z + 6.0f);
            } else if (roll < k_.splitShare + 0.5f) {
                length = std::round(random_.Range(34.0f, 46.0f));
                const float amp = 2.2f + 0.4f * k_.difficulty;
                const float phase = random_.Value() < 0.5f ? 0.0f : 3.14159265f;
                Snake(z, length, amp, phase);
                for (int i = 1, n = ObstaclesFor(length); i <= n; ++i) {
                    const float oz = z + length * float(i) / float(n + 1);
                    WalkObstacle(SnakeX(z, oz + 3.0f, amp, phase), oz);
                }
            } else {
                length = std::round(random_.Range(22.0f, 34.0f));
                const float lanes[] = {-kLane, 0.0f, kLane};
                const float x = lanes[random_.Range(0, 3)];
                const float step = k_.flowerStep;
                Line(x, z, length, step);
                for (int i = 1, n = ObstaclesFor(length); i <= n; ++i)
                    WalkObstacle(x, z + length * float(i) / float(n + 1));
            }
            z += length + std::round(random_.Range(6.0f, 10.0f));
        }
        for (int b = 0; b < k_.bumpers; ++b) {
            const float bz = std::round(float(k_.walkLength) * float(b + 1) / float(k_.bumpers + 1) + 12.0f);
            const float bx = random_.Range(-2.4f, 2.4f);
            field_.push_back("{\"prefab\": \"prefabs/bumper.json\", \"position\": " + Vec(bx, 0, bz) + "}");
        }
    }

    // The runner half: loose rows (L), machines (M) and obstacles (O) in the order of the level's layout,
    // evenly spaced; machines are numbered in track order as the game requires.
    void Run() {
        std::vector<int> rows;  // bouquets per loose row
        for (int left = k_.looseBouquets; left > 0;) {
            const int n = std::min(left, left > 4 ? random_.Range(2, 5) : left);
            rows.push_back(n);
            left -= n;
        }
        const std::string items = Order(int(rows.size()), k_.machines, k_.runnerObstacles);
        // The hand arrives with its stack already reaching far ahead: nothing stands within its length.
        const float first = runnerStart_ + 45.0f;
        const float span = float(k_.runnerLength) - 65.0f;
        const float step = span / float(std::max<size_t>(items.size() - 1, 1));
        int machine = 0;
        size_t row = 0;
        float lastX = 0;
        float lastObstacleZ = -1e9f, lastObstacleSide = 1;
        for (size_t i = 0; i < items.size(); ++i) {
            const float z = std::round(first + step * float(i));
            if (items[i] == 'L') {
                const float xs[] = {-1.5f, 0.0f, 1.5f};
                lastX = xs[random_.Range(0, 3)];
                for (int b = 0; b < rows[row]; ++b)
                    runner_.push_back("{\"prefab\": \"prefabs/bouquet.json\", \"position\": " +
                                      Vec(lastX, 1, z + 2.0f * float(b)) + "}");
                ++row;
            } else if (items[i] == 'M') {
                ++machine;
                const float xs[] = {-1.4f, 0.0f, 1.4f};
                lastX = xs[random_.Range(0, 3)];
                runner_.push_back("{\"prefab\": \"prefabs/converter.json\", \"name\": \"Machine" +
                                  std::to_string(machine) + "\", \"position\": " + Vec(lastX, 3.2f, z) +
                                  ", \"components\": [{\"type\": \"ConverterMachine\", \"id\": " +
                                  std::to_string(machine) + "}, {\"type\": \"TextMesh\", \"text\": \"" +
                                  std::to_string(machine) + "\"}]}");
            } else {
                // Where the last thing stood: the stack must swing out of the line it just took. Obstacles
                // closer together than a long stack stand on one side, so the other stays a line through both.
                float side = lastX == 0 ? (random_.Value() < 0.5f ? -1.0f : 1.0f) : (lastX < 0 ? -1.0f : 1.0f);
                if (z - lastObstacleZ < kStackReach) side = lastObstacleSide;
                lastObstacleZ = z;
                lastObstacleSide = side;
                if (random_.Value() >= k_.movingShare) {
                    runner_.push_back("{\"prefab\": \"prefabs/obstacle_" + std::string(theme_.runnerStill) +
                                      ".json\", \"position\": " + Vec(1.8f * side, 0, z) + "}");
                } else if (random_.Value() < theme_.spinShare) {
                    runner_.push_back("{\"prefab\": \"prefabs/obstacle_windmill.json\", \"position\": " +
                                      Vec(1.5f * side, 0, z) + "}");
                } else {
                    // A long stack passes it too slowly to time it: its run stops short of the far side.
                    runner_.push_back("{\"prefab\": \"prefabs/obstacle_hedge.json\", \"position\": " +
                                      Vec(2.5f * side, 0, z) +
                                      ", \"components\": [{\"type\": \"MoveRoutine\", \"targetOffset\": " +
                                      Num(-3.0f * side) + "}]}");
                }
                lastX = -side;
            }
        }
    }

    // The runner layout: the same pieces in a different order.
    std::string Order(int loose, int machines, int obstacles) const {
        std::string L(size_t(loose), 'L'), M(size_t(machines), 'M'), O(size_t(obstacles), 'O');
        auto interleave = [](std::vector<std::string> parts) {
            std::string out;
            for (bool more = true; more;) {
                more = false;
                for (std::string& p : parts)
                    if (!p.empty()) {
                        out += p.back();
                        p.pop_back();
                        more = true;
                    }
            }
            return out;
        };
        switch (k_.runnerLayout) {
            case 0: return interleave({L, M, O});     // a bit of everything, round and round
            case 1: return interleave({M, L}) + O;    // dress the bouquets up, then the gauntlet
            case 2: return O.substr(0, O.size() / 2) + interleave({L, M}) + O.substr(O.size() / 2);
            case 3: return interleave({O, M}) + L;    // an obstacle guards each machine; loose ones late
            default: return L + interleave({O, M});   // gather first, then dodge to the machines
        }
    }

    void Scenery() {
        const float end = levelEnd_ + 95.0f;
        scenery_.push_back("{\"name\": \"Meadow\", \"position\": " + Vec(0, -0.01f, (end - 30.0f) / 2.0f) +
                           ", \"scale\": " + Vec(60, 1, end + 30.0f) +
                           ", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"Plane\", \"material\": "
                           "{\"color\": " +
                           Color(theme_.meadow) + "}}]}");
        const float walk = float(k_.walkLength);
        // The path lies a hundredth under the runner track, which overlaps its end at the switch: two layers at
        // one height there would show through each other in stripes.
        scenery_.push_back("{\"name\": \"Path\", \"position\": " + Vec(0, 0, walk / 2.0f - 6.0f) +
                           ", \"scale\": " + Vec(7.6f, 1, walk + 22.0f) +
                           ", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"Plane\", \"material\": "
                           "{\"color\": " +
                           Color(theme_.path) + "}}]}");
        scenery_.push_back("{\"name\": \"RunnerTrack\", \"position\": " +
                           Vec(0, 0.01f, (walk + 4.0f + levelEnd_) / 2.0f) + ", \"scale\": " +
                           Vec(8.4f, 1, levelEnd_ - walk - 4.0f) +
                           ", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"Plane\", \"material\": "
                           "{\"color\": " +
                           Color(theme_.runner) + "}}]}");
        for (float z = -10.0f; z < end; z += 9.0f)
            for (float side : {-1.0f, 1.0f}) {
                const float x = side * (7.5f + 2.5f * float(random_.Range(0, 4)));
                const char* kind = theme_.decor[size_t(random_.Range(0, 2))];
                scenery_.push_back("{\"prefab\": \"prefabs/decor_" + std::string(kind) + ".json\", \"position\": " +
                                   Vec(x, 0, z) + "}");
            }
    }

    const LevelKnobs k_;
    const Theme& theme_;
    Random random_;
    float runnerStart_ = 0, levelEnd_ = 0;
    float lastObstacleZ_ = -100;
    float owed_ = 0.5f;
    std::vector<std::string> scenery_, field_, runner_;
};

}  // namespace

LevelKnobs KnobsFor(int number, uint64_t seed) {
    LevelKnobs k;
    k.number = number;
    const float d =
        std::clamp(float(number - kFirstGenerated) / float(kLastRising - kFirstGenerated), 0.0f, 1.0f);
    k.difficulty = d;
    k.walkLength = int(std::round(220.0f + 120.0f * d));
    k.runnerLength = int(std::round(170.0f + 110.0f * d));
    k.snakeWave = 30.0f - 12.0f * d;
    k.flowerStep = 0.75f - 0.05f * d;
    k.splitShare = 0.15f + 0.35f * d;
    k.gates = 1 + int(std::round(2.0f * d));
    k.obstaclesPer100 = 1.2f + 3.3f * d;
    k.movingShare = 0.15f + 0.6f * d;
    k.bumpers = 1 + int(std::round(2.0f * d));
    k.looseBouquets = 8 - int(std::round(4.0f * d));
    k.machines = 1 + int(std::round(3.0f * d));
    k.runnerObstacles = 1 + int(std::round(5.0f * d));
    // Steps of two through five layouts: neighbours never share one.
    k.runnerLayout = int((uint64_t(number) * 2 + seed) % kRunnerLayouts);
    const int block = (number - kFirstGenerated) / kLevelsPerTheme;
    k.theme = int((uint64_t(std::max(block, 0)) + seed) % kThemes.size());
    return k;
}

std::string LevelFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", number);
    return name;
}

std::string GenerateLevel(int number, uint64_t seed) { return Writer(KnobsFor(number, seed), seed).Write(); }

}  // namespace bloom::app
