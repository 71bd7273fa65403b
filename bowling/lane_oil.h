// The oil pattern: where the lane is dry or oiled, and the friction values of a throw.
#pragma once
#include <cstdint>

enum : int32_t {
    PATTERN_FLAT = 0,
    PATTERN_CHRISTMAS_TREE = 1,
    PATTERN_REVERSE_BLOCK = 2,
    PATTERN_BLOCK = 3,
};

// 1 where the pattern leaves the lane dry at (x, z).
int32_t laneIsDry(int32_t pattern, float x, float z);
// The friction of an oil setting (the lane set-up's integer value).
float laneFrictionOf(int32_t oil);
// A lane value mixed with the ball's friction: (2 min + max) / 3.
float frictionMix(float lane, float ball);
// The friction of the ball's pin contacts for a ball friction.
float ballPinFriction(float ball);
