// The game's 15-bit random generator and its range mapping.
#include "bowling/game_random.h"

#include <chrono>

namespace {

uint32_t generatorState = 1;
GameTickSource tickSource = nullptr;

uint32_t systemTicks(void) {
    using namespace std::chrono;
    return (uint32_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void gameRandomSeedWith(uint32_t seed) {
    generatorState = seed;
}

// The classic linear congruence, its upper bits taken as the 15-bit value.
int32_t gameRandomDraw(void) {
    generatorState = generatorState * 1103515245u + 12345u;
    return (int32_t)((generatorState >> 16) & 0x7fffu);
}

int32_t randomIntegerFrom(int32_t r, int32_t lo, int32_t hi) {
    // 32769 / 2^30 is 1/32767 as a single-precision constant, a hair below it, so r = 32767
    // still lands on hi; worked in integers so that no rounding can reach hi + 1.
    int64_t span = (int64_t)hi - lo + 1;
    return lo + (int32_t)(((int64_t)r * span * 32769) >> 30);
}

int32_t randomInteger(int32_t lo, int32_t hi) {
    gameRandomDraw();
    return randomIntegerFrom(gameRandomDraw(), lo, hi);
}

void seedGameRandom(void) {
    gameRandomSeedWith(tickSource ? tickSource() : systemTicks());
    for (int i = 0; i < 10; i++)
        gameRandomDraw();
}

void gameRandomTickSourceSet(GameTickSource source) {
    tickSource = source;
}
