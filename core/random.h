// The engine's random generator: one MT19937 for the whole bowling program.
// Part of core/, which the engine, the physics, the game and the tools share: its headers
// include only the C++ library, its sources platform/base (tick count, host paths) besides.
#pragma once
#include <cstdint>

struct RandomState {
    uint32_t state[624];
    int32_t left;     // words left in the current block
    int32_t position; // index of the next word
};

extern RandomState randomState;

void randomSeedWith(uint32_t seed);
// At program start: the seed 1000.
void randomSeedDefault(void);
// From the tick count, when the physics work tables are created.
void randomSeed(void);
uint32_t randomDraw(void);
uint32_t iRandomInt(uint32_t low, uint32_t high);
float iRandomFloat(float a, float b);

// Test seam: when set, draws come from this function instead of the generator.
typedef uint32_t (*RandomDrawSource)(void);
void randomDrawSourceSet(RandomDrawSource source);
