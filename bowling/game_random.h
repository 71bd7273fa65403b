// The game's own random integers: a 15-bit generator (values 0-32767) seeded from the tick count,
// mapped to a range the way every screen expects. The seed and the tick source are injectable.
#pragma once
#include <cstdint>

constexpr int32_t GAME_RANDOM_MAX = 32767;

void gameRandomSeedWith(uint32_t seed);
int32_t gameRandomDraw(void);
// Uniform lo..hi (lo <= hi): one draw discarded, then lo + floor(r x (hi - lo + 1) x 32769 / 2^30).
int32_t randomInteger(int32_t lo, int32_t hi);
// The mapping alone, for a given draw r.
int32_t randomIntegerFrom(int32_t r, int32_t lo, int32_t hi);
// Seeds from the tick count, then discards ten values.
void seedGameRandom(void);

typedef uint32_t (*GameTickSource)(void);
// Null: the system's tick count.
void gameRandomTickSourceSet(GameTickSource source);
