/*
 * Draws come from a block of 624 state words that is regenerated in place once it is used up.
 * Integers and floats in a range are both built on randomDraw, so they advance the same sequence.
 */
#include "core/random.h"

#include "platform/base/tick.h"

RandomState randomState;

namespace {
RandomDrawSource drawSource = nullptr;

void generateBlock(uint32_t* s) {
    const uint32_t upper = 0x80000000u, lower = 0x7FFFFFFFu, matrix = 0x9908B0DFu;
    for (int i = 0; i < 624; i++) {
        uint32_t y = (s[i] & upper) | (s[(i + 1) % 624] & lower);
        // From i = 227 on, the word 397 places ahead wraps round to one already renewed in this
        // pass, so the loop must run upwards.
        s[i] = s[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? matrix : 0u);
    }
}
} // namespace

void randomSeedWith(uint32_t seed) {
    uint32_t s = seed;
    for (int i = 0; i < 624; i++) {
        randomState.state[i] = (s & 0xFFFF0000u) | ((69069u * s) >> 16);
        // Two steps of s = 69069 s + 1 in one, since each state word uses up two values.
        s = 69069u * 69069u * s + 69070u;
    }
    generateBlock(randomState.state);
    randomState.left = 624;
    randomState.position = 0;
}

void randomSeedDefault(void) {
    randomSeedWith(1000);
}
void randomSeed(void) {
    randomSeedWith(GetTickCount());
}

uint32_t randomDraw(void) {
    if (drawSource)
        return drawSource();
    if (randomState.left <= 0) {
        generateBlock(randomState.state);
        randomState.left = 624;
        randomState.position = 0;
    }
    // left + position stays 624.
    uint32_t y = randomState.state[randomState.position++];
    randomState.left--;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t iRandomInt(uint32_t low, uint32_t high) {
    uint32_t range = high - low;
    uint32_t mask = 0;
    // The mask is the smallest run of one bits that covers the range; draws above the range are
    // repeated, which keeps the results even. For 3 to 7 the range is 4 and the mask 7, so 5, 6
    // and 7 are drawn again. Both ends can come up.
    while (mask < range)
        mask = (mask << 1) | 1u;
    uint32_t y;
    do {
        y = randomDraw() & mask;
    } while (y > range);
    return low + y;
}

float iRandomFloat(float a, float b) {
    uint32_t y = randomDraw();
    // The factor is 1 / (2^32 - 1), so the largest draw reaches b itself.
    return (float)((double)a + (double)(b - a) * ((double)y * 2.3283064370807974e-10));
}

void randomDrawSourceSet(RandomDrawSource source) {
    drawSource = source;
}
