// Lays out levels of rising difficulty from a seed: the walking half's flower
// patterns, gates, obstacles and bumpers, the runner half's loose bouquets,
// converter machines and obstacles, the ground colours and the level end's
// look, written as level JSON that the game reads like a hand-made level.
//
// Difficulty is one number per level, 0 for the first generated level (the
// one after the six made by hand) rising evenly to 1 at level 60 and held
// there. Every knob follows it as `LevelKnobs` documents; the seed only picks
// among equal choices (positions, door sides, which obstacle of the theme's
// set), so the same seed and number give the same text, byte for byte.
// Variety: the runner layout changes from each level to the next, and the
// theme (ground colours, scenery, obstacle sets, level end colours) changes
// every four levels.
#pragma once
#include <cstdint>
#include <string>

namespace bloom::app {

// The knobs of one level, as the difficulty sets them.
struct LevelKnobs {
    int number = 7;            // play order, from 1; the generator makes 7 and later
    float difficulty = 0;      // 0 .. 1: (number - 7) / 53, held at 1 from level 60
    int walkLength = 220;      // walking half, world units: 220 + 120 * difficulty
    int runnerLength = 170;    // runner half: 170 + 110 * difficulty
    float snakeWave = 30;      // a snake's swing length: 30 down to 18 (tighter swings)
    float flowerStep = 0.75f;  // spacing of flowers along lines and snakes: 0.75 down to 0.7 (a careful walk
                               // through the longer levels reaches "Legend")
    float splitShare = 0;      // share of flower patterns that split in two lanes: 0.15 + 0.35 * difficulty
    int gates = 1;             // weather gates: 1 + round(2 * difficulty); the good door's side is random
    float obstaclesPer100 = 1; // walking obstacles per 100 units: 1.2 + 3.3 * difficulty
    float movingShare = 0.2f;  // share of obstacles that move or spin: 0.15 + 0.6 * difficulty
    int bumpers = 1;           // bumpers: 1 + round(2 * difficulty)
    int looseBouquets = 8;     // loose bouquets in the runner half: 8 - round(4 * difficulty), in rows
    int machines = 1;          // converter machines: 1 + round(3 * difficulty)
    int runnerObstacles = 1;   // runner obstacles: 1 + round(5 * difficulty)
    int runnerLayout = 0;      // which of the runner layouts orders the runner half (never the previous one)
    int theme = 0;             // colours, scenery and obstacle sets (changes every four levels)
};

// The knobs of level `number` (7 or later) for `seed`.
LevelKnobs KnobsFor(int number, uint64_t seed);

// The file name of level `number` under content/levels/: "level07.json".
std::string LevelFileName(int number);

// The level document of level `number` for `seed`.
std::string GenerateLevel(int number, uint64_t seed);

}  // namespace bloom::app
