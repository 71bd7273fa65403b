// The parameter sets, the spread and the random release error.
#include "bowling/parametric.h"

#include <cmath>

#include "bowling/aim_launch.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"

ParametricSet parametricSets[PARAMETRIC_SET_COUNT];
float releaseX = RELEASE_BOARD_CENTRE, releaseAngle;

void parametricSetDefaults(ParametricSet* set) {
    *set = ParametricSet{-74.0f, -168.0f, 9.0f, 1.0f, RELEASE_BOARD_CENTRE, 0.0f, 8.0f, 0.0f, 0.0f, 8.0f,
                         0.0f,   0.0f,    0,    0};
}

ParametricSet* parametricSetOfBowler(void) {
    // Human levels run upward from HUMAN_LEVEL, so the difference is the index of the set; a lower
    // level gives a negative one and so null.
    int32_t h = bowlerOnLane()->level - HUMAN_LEVEL;
    return h >= 0 && h < PARAMETRIC_SET_COUNT ? &parametricSets[h] : nullptr;
}

float releaseSpreadOf(float speed, float weightPounds) {
    int32_t d = game.difficulty;
    // Difficulties below 5 and those from 5 up share one scale: 1 and 5 both give 4, 4 and 8 both
    // give 1. The clamp catches values beyond, such as 0, which would give 5.
    float f = (float)(d >= 5 ? 9 - d : 5 - d);
    f = f < 1.0f ? 1.0f : f > 4.0f ? 4.0f : f;
    return speed * speed * weightPounds * 0.000625f * f;
}

float releaseDirectionWithError(float spread, int32_t r) {
    int32_t n = (int32_t)(spread * 100.0f);
    if (n < 1)
        return releaseAngle;
    // Centres the draw on releaseAngle in hundredths of a degree: a spread of 0.5 gives n = 50, so
    // r from 0 to 50 shifts the angle by -0.25 to +0.25.
    return ((float)r - (float)n * 0.5f) * 0.01f + releaseAngle;
}

float lateralSpeedOfDirection(float degrees, float speed, float boardRight, float boardLeft) {
    float angle = (float)((double)degrees * 0.017453288889843335);
    // The two board ends must differ, since their distance is the divisor. With the right end
    // greater, a positive angle gives a negative lateral speed.
    return -(sinf(angle) * 14.5f) / (boardRight - boardLeft) * speed * 0.22222222f;
}

float releaseLateralSpeed(float boardRight, float boardLeft, float spread) {
    // A spread below 0.01 degrees has no room for an error (n = 0), and a spread that is not a
    // number gives none either.
    int32_t n = spread > 0.0f && spread < 1000.0f ? (int32_t)(spread * 100.0f) : 0;
    int32_t r = randomInteger(0, n);
    float degrees = n > 0 ? releaseDirectionWithError(spread, r) : releaseAngle;
    launchLateralSpeed = lateralSpeedOfDirection(degrees, launchSpeed, boardRight, boardLeft);
    return launchLateralSpeed;
}

float guidedStartOfBoard(float boardX) {
    // 7.75 is RELEASE_BOARD_RIGHT minus RELEASE_BOARD_LEFT, so the ends map to +0.5 and -0.5.
    return (boardX - RELEASE_BOARD_CENTRE) / 7.75f;
}
