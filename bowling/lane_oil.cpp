// Oil pattern regions and friction mixing.
#include "bowling/lane_oil.h"

#include <cmath>

namespace {
constexpr float OIL_END = 11.0f;
constexpr float BLOCK_HALF_WIDTH = 0.305f;
constexpr float TREE_END = 11.66f;
constexpr float TREE_SLOPE = 0.0868f;
} // namespace

int32_t laneIsDry(int32_t pattern, float x, float z) {
    switch (pattern) {
    case PATTERN_CHRISTMAS_TREE:
        // The oiled half-width shrinks linearly towards TREE_END: at z = 5.66 it is 0.0868 x 6 =
        // 0.52.
        return z > TREE_END || fabsf(x) > TREE_SLOPE * (TREE_END - z) ? 1 : 0;
    case PATTERN_REVERSE_BLOCK:
        // Strict comparisons here and in the block case leave x = 0.305 oiled under both patterns.
        return z > OIL_END || (-BLOCK_HALF_WIDTH < x && x < BLOCK_HALF_WIDTH) ? 1 : 0;
    case PATTERN_BLOCK:
        return z > OIL_END || x < -BLOCK_HALF_WIDTH || x > BLOCK_HALF_WIDTH ? 1 : 0;
    default:
        // The flat pattern and unknown values count as oiled over the whole length.
        return 0;
    }
}

float laneFrictionOf(int32_t oil) {
    // Setting 0 gives 0.009 and setting 100 gives 0.1.
    return (float)oil * 0.091f * 0.01f + 0.009f;
}

float frictionMix(float lane, float ball) {
    // Lane 0.1 and ball 0.4 give 0.2, nearer to the smaller value.
    return (2.0f * fminf(lane, ball) + fmaxf(lane, ball)) / 3.0f;
}

float ballPinFriction(float ball) {
    return ball * 6.0f + 0.1f;
}
