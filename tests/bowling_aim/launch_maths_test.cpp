// The aim gesture's launch maths, the HUD line, the mouse-speed figure and the parameter
// screen's spread and error, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bowling/aim_launch.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/parametric.h"

namespace {

AimLaunchInput strokeInput(int32_t style, float dy, float dt, float k = 1.0f, float m = 2.0f) {
    AimLaunchInput in{};
    in.style = style;
    in.sliderSpeed = 7.0f;
    in.sliderSpinZ = 1200.0f;
    in.sliderSpinY = 600.0f;
    in.k = k;
    in.m = m;
    in.stroke = StrokeRecord{-4.0f, -7.0f, 1.0f, -4.0f, -7.0f + dy, 1.0f + dt};
    return in;
}

void flickSet(AimLaunchInput* in, float startX, float startY, float endX, float endY, float dt) {
    in->flick.ended = 1;
    in->flick.startX = startX;
    in->flick.startTime = 5.0f;
    in->flick.endX = endX;
    in->flick.endTime = 5.0f + dt;
    in->flick.parts = flickPartsAt(startX, startY, endX, endY);
}

TEST(AimLaunch, StrokeSpeedPullAndCap) {
    // k = 1, m = 2: v = dy / dt; the slider at 7 pulls a stroke within 2 m/s 20 to 1.
    struct Case {
        int32_t style;
        float dy, dt, speed;
    };
    const Case cases[] = {
        {1, 8.0f, 1.0f, (7.0f * 20.0f + 8.0f) * 0.04761905f}, // within 2: pulled
        {1, 9.5f, 1.0f, 9.5f},                                // beyond 2: kept
        {1, 4.0f, 1.0f, 4.0f},
        {2, 8.0f, 1.0f, 8.0f}, // arcade: no pull
        {2, 30.0f, 1.0f, 10.0f},
        {1, 15.0f, 0.5f, 10.0f},
        {1, 2.0f, 1.0f, 2.0f},  // too slow
        {1, 0.0f, 1.0f, 0.0f},  // no length
        {1, 0.0f, 0.0f, 0.0f},  // no length, no time
        {1, 5.0f, 0.0f, 10.0f}, // no time: at the cap
        {1, -3.0f, 1.0f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        AimLaunchInput in = strokeInput(c.style, c.dy, c.dt);
        AimLaunch out = aimLaunchCompute(&in);
        EXPECT_FLOAT_EQ(out.speed, c.speed);
        EXPECT_TRUE(std::isfinite(out.lateralSpeed));
        EXPECT_EQ(out.wz, 0.0f);
        EXPECT_EQ(out.wy, 0.0f);
    }
    // The skill and ball factors slow the same stroke: k sqrt(2) at medium, m sqrt(30) at 15 lb.
    AimLaunchInput in = strokeInput(2, 10.0f, 1.0f, skillFactor(3), ballFactor(15.0f));
    EXPECT_FLOAT_EQ(aimLaunchCompute(&in).speed, 10.0f / (sqrtf(2.0f) * sqrtf(30.0f) * 0.5f));
}

TEST(AimLaunch, FactorsOfDifficultyAndWeight) {
    const int32_t difficulties[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 9};
    const float factors[] = {2.0f,       1.7320508f, 1.4142135f, 1.0f, 2.0f,
                             1.7320508f, 1.4142135f, 1.0f,       2.0f, 1.0f};
    for (int i = 0; i < 10; i++)
        EXPECT_FLOAT_EQ(skillFactor(difficulties[i]), factors[i]) << difficulties[i];
    EXPECT_FLOAT_EQ(ballFactor(8.0f), 4.0f);
    EXPECT_FLOAT_EQ(ballFactor(0.0f), ballFactor(4.0f)); // never a zero divisor
    EXPECT_FLOAT_EQ(ballFactor(40.0f), ballFactor(16.0f));
}

TEST(AimLaunch, LateralSpeedAndStartAcrossTheStrip) {
    struct Case {
        float startX, releaseX, guidedStart, lateral;
    };
    // v = 9 (beyond the pull): lateral = dx x 0.5 / (18 / 9).
    const Case cases[] = {{-8.0f, -8.0f, -0.5f, 0.0f},
                          {0.0f, 0.0f, 0.5f, 0.0f},
                          {-4.0f, -4.0f, 0.0f, 0.0f},
                          {-6.0f, -2.0f, -0.25f, 1.0f},
                          {-2.0f, -9.0f, 0.25f, -1.75f}};
    for (const Case& c : cases) {
        AimLaunchInput in = strokeInput(1, 9.0f, 1.0f);
        in.stroke.startX = c.startX;
        in.stroke.releaseX = c.releaseX;
        AimLaunch out = aimLaunchCompute(&in);
        EXPECT_FLOAT_EQ(out.guidedStart, c.guidedStart) << c.startX;
        EXPECT_FLOAT_EQ(out.lateralSpeed, c.lateral) << c.startX;
    }
}

TEST(AimLaunch, FlickPartsGuardDivisions) {
    FlickParts straightDown = flickPartsAt(2.0f, 8.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(straightDown.dx, 1e-7f);
    EXPECT_FLOAT_EQ(straightDown.dy, 7.0f);
    FlickParts upward = flickPartsAt(2.0f, 8.0f, -5.0f, 9.0f);
    EXPECT_FLOAT_EQ(upward.dx, 7.0f);
    EXPECT_FLOAT_EQ(upward.dy, 1e-7f);
    FlickParts level = flickPartsAt(2.0f, 8.0f, 9.0f, 8.0f);
    EXPECT_EQ(level.dy, 0.0f);
    EXPECT_FLOAT_EQ(level.d, 7.0f);
}

TEST(AimLaunch, FlickSpinSensePresetAndCap) {
    // k = 1, m = 2: r = d / (dt x 0.02).
    struct Case {
        int32_t style, preset;
        float endX, endY, dt;
        float wz, wy;
    };
    const Case cases[] = {
        // Left and down, dy < dx: z takes r, y its share; a left flick spins +z, -y.
        {1, 0, -6.0f, 5.0f, 0.5f, 854.40037f, -854.40037f * 3.0f / 8.0f},
        // Right: the senses flip.
        {1, 0, 10.0f, 5.0f, 0.5f, -854.40037f, 854.40037f * 3.0f / 8.0f},
        // Straight down: y takes r, z the tiny share.
        {1, 0, 2.0f, -1.0f, 1.0f, 1e-7f * 450.0f / 9.0f, -450.0f},
        // Quick flick: capped at 3600.
        {1, 0, -6.0f, 8.0f, 0.01f, 3600.0f, 0.0f},
        // Preset revs with a strong flick: the slider's size with the flick's sense.
        {1, 1, -6.0f, 5.0f, 0.5f, 1200.0f, -600.0f},
        {1, 1, 10.0f, 5.0f, 0.5f, -1200.0f, 600.0f},
        // Preset revs with a weak flick (below 300): the flick's own values.
        {1, 1, -6.0f, 8.0f, 10.0f, 40.0f, 0.0f},
        // Arcade: a strong flick hooks at 500 either way, a weak one not at all.
        {2, 0, -6.0f, 5.0f, 0.5f, 500.0f, 0.0f},
        {2, 0, 10.0f, 5.0f, 0.5f, -500.0f, 0.0f},
        {2, 0, -6.0f, 8.0f, 10.0f, 0.0f, 0.0f},
        // A flick of no time spins at the cap.
        {1, 0, -6.0f, 8.0f, 0.0f, 3600.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.preset << " " << c.endX << " " << c.dt);
        AimLaunchInput in = strokeInput(c.style, 9.0f, 1.0f);
        in.presetRevs = c.preset;
        flickSet(&in, 2.0f, 8.0f, c.endX, c.endY, c.dt);
        AimLaunch out = aimLaunchCompute(&in);
        EXPECT_NEAR(out.wz, c.wz, 0.01f);
        EXPECT_NEAR(out.wy, c.wy, 0.01f);
        if (c.style == 2) {
            EXPECT_EQ(out.arcadeHook, c.wz != 0.0f);
            EXPECT_EQ(out.guidedScale, c.wz < 0.0f ? -1.0f : 1.0f);
        }
    }
    // Without a flick there is no spin, preset or not.
    AimLaunchInput in = strokeInput(1, 9.0f, 1.0f);
    in.presetRevs = 1;
    AimLaunch out = aimLaunchCompute(&in);
    EXPECT_EQ(out.wz, 0.0f);
    EXPECT_EQ(out.wy, 0.0f);
}

TEST(AimLaunch, ArcadeTargetFollowsTheRelease) {
    AimLaunchInput in = strokeInput(2, 8.0f, 1.0f);
    in.stroke.startX = -4.0f;
    in.stroke.releaseX = 0.0f;
    AimLaunch out = aimLaunchCompute(&in);
    EXPECT_FLOAT_EQ(out.guidedStart, 0.0f);
    EXPECT_FLOAT_EQ(out.guidedTarget, 0.5f);
    EXPECT_FLOAT_EQ(out.lateralSpeed, 0.5f * 8.0f * 0.055555556f);
    EXPECT_EQ(out.arcadeHook, 0);
}

TEST(AimLaunch, HudTextByteForByte) {
    struct Case {
        float speed;
        int32_t revs;
        float wz, wy;
        const char* text;
    };
    const std::string blanks(22, ' ');
    const Case cases[] = {
        {8.0f, 0, 900.0f, 300.0f, "SPEED 17.90 MPH"},
        {8.0f, 1, 0.0f, 0.0f, "SPEED 17.90 MPH         "},
        {8.0f, 1, -900.0f, 300.0f, "SPEED 17.90 MPH           REV/MIN: 150.0     50.0"},
        {3.5f, 1, 600.0f, 0.5f, "SPEED  7.83 MPH           REV/MIN: 100.0    "},
        {10.0f, 1, 0.0f, -3600.0f, "SPEED 22.37 MPH           REV/MIN:          600.0"},
    };
    for (const Case& c : cases) {
        char text[80];
        throwHudTextWrite(text, sizeof text, c.speed, c.revs, c.wz, c.wy);
        EXPECT_EQ(std::string(text), blanks + c.text);
    }
}

TEST(AimLaunch, MouseSpeedFigureAndPaceBar) {
    const int32_t speeds[] = {10, 3000, 300, 1505};
    const int32_t figures[] = {100, 0, 91, 50};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(mouseSpeedPercent(speeds[i]), figures[i]) << speeds[i];
    // One second at 8 m/s with k x m = 2 reaches the corridor's 8 units: scale 1.
    EXPECT_FLOAT_EQ(paceBarScale(1.0f, 8.0f, 1.0f, 2.0f), 1.0f);
}

class ParametricTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gameStateStartValues();
        gameRandomSeedWith(12345);
        releaseAngle = 0.0f;
        releaseX = RELEASE_BOARD_CENTRE;
    }
};

TEST_F(ParametricTest, SpreadGrowsWithSpeedWeightAndDifficulty) {
    struct Case {
        int32_t difficulty;
        float speed, weight, spread;
    };
    const Case cases[] = {{1, 10.0f, 16.0f, 4.0f}, {4, 10.0f, 16.0f, 1.0f}, {1, 8.0f, 15.0f, 2.4f},
                          {5, 10.0f, 16.0f, 4.0f}, {8, 10.0f, 16.0f, 1.0f}, {2, 4.0f, 4.0f, 0.12f}};
    for (const Case& c : cases) {
        game.difficulty = c.difficulty;
        EXPECT_FLOAT_EQ(releaseSpreadOf(c.speed, c.weight), c.spread) << c.difficulty;
    }
}

TEST_F(ParametricTest, ErrorStaysWithinHalfTheSpread) {
    const float spreads[] = {4.0f, 2.4f, 1.0f, 0.13f, 0.011f, 0.005f, 0.0f};
    launchSpeed = 8.0f;
    for (float spread : spreads) {
        for (int draw = 0; draw < 2000; draw++) {
            float lateral = releaseLateralSpeed(RELEASE_BOARD_RIGHT, RELEASE_BOARD_LEFT, spread);
            // Invert the lateral speed back to the direction.
            float s = -lateral / (14.5f / 7.75f * 8.0f * 0.22222222f);
            float degrees = asinf(s) / 0.017453289f;
            ASSERT_LE(fabsf(degrees), spread * 0.5f + 1e-4f) << spread;
            if (spread < 0.01f) {
                ASSERT_EQ(lateral, 0.0f);
            }
        }
    }
    // The draw's extremes reach both edges.
    EXPECT_FLOAT_EQ(releaseDirectionWithError(2.0f, 0), -1.0f);
    EXPECT_FLOAT_EQ(releaseDirectionWithError(2.0f, 200), 1.0f);
}

TEST_F(ParametricTest, StartAndDirectionOnTheBoard) {
    EXPECT_FLOAT_EQ(guidedStartOfBoard(RELEASE_BOARD_CENTRE), 0.0f);
    EXPECT_FLOAT_EQ(guidedStartOfBoard(RELEASE_BOARD_LEFT), -0.5f);
    EXPECT_FLOAT_EQ(guidedStartOfBoard(RELEASE_BOARD_RIGHT), 0.5f);
    // A spare from the centre with direction 0 goes straight; a direction to the left (positive)
    // sends the ball left (negative x).
    EXPECT_EQ(lateralSpeedOfDirection(0.0f, 8.0f, RELEASE_BOARD_RIGHT, RELEASE_BOARD_LEFT), 0.0f);
    EXPECT_LT(lateralSpeedOfDirection(5.0f, 8.0f, RELEASE_BOARD_RIGHT, RELEASE_BOARD_LEFT), 0.0f);
}

TEST_F(ParametricTest, DefaultsOfTheSet) {
    ParametricSet set;
    memset(&set, 0x7f, sizeof set);
    parametricSetDefaults(&set);
    EXPECT_EQ(set.ballAngleX, -74.0f);
    EXPECT_EQ(set.ballAngleY, -168.0f);
    EXPECT_EQ(set.ballAngleZ, 9.0f);
    EXPECT_EQ(set.spinSide, 1.0f);
    EXPECT_EQ(set.releasePosition, 1.225f);
    EXPECT_EQ(set.spareSpeed, 8.0f);
    EXPECT_EQ(set.firstBallSpeed, 8.0f);
    EXPECT_EQ(set.presetRevsFirstBall, 0);
    EXPECT_EQ(set.presetRevsSpare, 0);
}

} // namespace
