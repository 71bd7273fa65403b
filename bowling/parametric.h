// The per-human launch settings kept between balls (the parameter screen's values and the
// dynamic style's slider values), the release spread and the launch's random error.
#pragma once
#include <cstdint>

struct ParametricSet {
    float ballAngleX, ballAngleY, ballAngleZ; // grip, degrees, turned about x, y, z in order
    float spinSide;                           // +1 "RIGHT", -1 "LEFT"
    float releasePosition;                    // first ball: x on the release board
    float releaseDirection;                   // first ball: degrees
    float spareSpeed, spareSpinZ, spareSpinY;
    float firstBallSpeed, firstBallSpinZ, firstBallSpinY;
    int32_t presetRevsFirstBall;
    int32_t presetRevsSpare;
};
constexpr int PARAMETRIC_SET_COUNT = 4;
extern ParametricSet parametricSets[PARAMETRIC_SET_COUNT];

// The parameter screen's release point (board x) and direction (degrees).
extern float releaseX, releaseAngle;
// The board's centre and its ends, in 2-D view units.
constexpr float RELEASE_BOARD_CENTRE = 1.225f;
constexpr float RELEASE_BOARD_RIGHT = 5.1f;
constexpr float RELEASE_BOARD_LEFT = -2.65f;

void parametricSetDefaults(ParametricSet* set);
// The set of the human on the lane, or null for a computer bowler or a number out of range.
ParametricSet* parametricSetOfBowler(void);

// speed^2 x weight x 0.000625 x f, f = 4 (very hard) .. 1 (easy), by game.difficulty.
float releaseSpreadOf(float speed, float weightPounds);
// The launch direction in degrees for a draw r in 0..n with n = trunc(spread x 100).
float releaseDirectionWithError(float spread, int32_t r);
// Draws the error, stores and returns launchLateralSpeed for launchSpeed and releaseAngle.
float releaseLateralSpeed(float boardRight, float boardLeft, float spread);
// The lateral speed of a direction (degrees) at a speed, across a board of the given ends.
float lateralSpeedOfDirection(float degrees, float speed, float boardRight, float boardLeft);
// The lane x of a board x: the board's width is one metre, its centre x = 0.
float guidedStartOfBoard(float boardX);
