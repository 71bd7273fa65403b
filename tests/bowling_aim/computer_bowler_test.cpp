// The computer bowler's choice: the worked leaves with the error forced to 0, the mirrors, and
// a sweep of every non-empty leave at three levels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bowling/computer_bowler.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"

namespace {

// pinsDown for a leave string of standing pins.
void pinsOfLeave(const char* leave, int32_t pinsDown[10]) {
    // Every entry starts at 1, down, and each digit then sets its own pin back to 0, standing. An
    // empty string therefore means all ten down, and a repeated digit changes nothing. A character
    // other than 0 to 9 would index outside the array.
    for (int pin = 0; pin < 10; pin++)
        pinsDown[pin] = 1;
    for (const char* c = leave; *c; c++)
        pinsDown[*c - '0'] = 0;
}

class ComputerBowlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gameStateStartValues();
        pinSpotsFill();
        // The seed is set again before each test, so the random sequence a test starts from does
        // not depend on which tests ran before it.
        gameRandomSeedWith(99);
    }
};

TEST_F(ComputerBowlerTest, LeaveStringsAndMirrors) {
    int32_t down[10];
    pinsOfLeave("369", down);
    char leave[11], mirror[11];
    leaveStringOf(down, leave);
    EXPECT_STREQ(leave, "369");
    // Pin 3 swaps with 5 and 9 with 6, so 39 becomes 56. The full rack below comes back as
    // 0123456789, which shows that the mirror is written in ascending order and not in the order
    // of the swaps.
    leaveMirrorOf("39", mirror);
    EXPECT_STREQ(mirror, "56");
    leaveMirrorOf("0123456789", mirror);
    EXPECT_STREQ(mirror, "0123456789");
    // A pattern that is its own mirror takes the negated code.
    leaveMatched = 0;
    EXPECT_EQ(leaveMatch("1235", "1235", 10.31f), 1);
    EXPECT_FLOAT_EQ(pcAim, -10.31f);
    EXPECT_EQ(leaveMatched, 1);
    leaveMatched = 0;
    // Part of a pattern is no match, and a miss must leave leaveMatched at 0. It is cleared just
    // above because the successful match had set it to 1.
    EXPECT_EQ(leaveMatch("12", "1235", 10.31f), 0);
    EXPECT_EQ(leaveMatched, 0);
}

TEST_F(ComputerBowlerTest, WorkedLeavesAtLevelZero) {
    struct Case {
        const char* leave;
        int32_t ball;
        float target;
        int32_t hook;
    };
    // The pairs 39 and 56, and 07 and 08, are mirrors: each pair uses the same ball with the
    // target's sign reversed. The full rack is the one hook.
    const Case cases[] = {
        {"0123456789", 0, 0.008f, 1}, {"39", 0, -0.451f, 0}, {"56", 0, 0.451f, 0}, {"4", 1, 0.0f, 0},
        {"1235", 0, -0.31f, 0},       {"07", 0, -0.076f, 0}, {"08", 0, 0.076f, 0}, {"234", 1, 0.27f, 0},
        {"15", 1, -0.29f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        int32_t down[10];
        pinsOfLeave(c.leave, down);
        ComputerAim aim = computerAimChoose(down, 0);
        ComputerLaunch launch = computerLaunchOf(&aim, 0.0f, 0);
        EXPECT_EQ(launch.ball, c.ball);
        EXPECT_EQ(aim.hook, c.hook);
        // A hook carries its target in guidedTarget. A straight ball turns its aim into sideways
        // speed: for 39, -0.451 x 8 / 18 is about -0.2.
        if (c.hook) {
            EXPECT_FLOAT_EQ(launch.guidedTarget, c.target);
            EXPECT_EQ(launch.guided, 1);
            EXPECT_EQ(launch.spinZ, 3000.0f);
            EXPECT_FLOAT_EQ(launch.gripAngle, 11.0f * 7.27f);
        } else {
            EXPECT_NEAR(aim.target, c.target, 1e-6f);
            EXPECT_EQ(launch.spinZ, 0.0f);
            EXPECT_FLOAT_EQ(launch.lateralSpeed, launch.aim * 8.0f * 0.055555556f);
            EXPECT_FLOAT_EQ(launch.gripAngle, 9.0f);
        }
        EXPECT_EQ(launch.speed, 8.0f);
        EXPECT_EQ(launch.guidedStart, 0.0f);
    }
}

TEST_F(ComputerBowlerTest, SkillSpreadOfFirstBallsAndSpares) {
    // Zero means standing, so an array of zeros is the full rack.
    int32_t full[10] = {};
    int32_t spare[10];
    pinsOfLeave("39", spare);
    struct Case {
        int32_t level;
        float fullQ, spareQ;
    };
    // A first ball's q is the level plus 0.1. The spare's q equals the level at 0 and 5 but drops
    // back to 0 at level 11.
    const Case cases[] = {{0, 0.1f, 0.0f}, {5, 5.1f, 5.0f}, {11, 11.1f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(computerAimChoose(full, c.level).q, c.fullQ) << c.level;
        EXPECT_FLOAT_EQ(computerAimChoose(spare, c.level).q, c.spareQ) << c.level;
    }
    // The split's table entry is gated by q < 2: level 5 aims by the mean rules instead.
    EXPECT_NEAR(computerAimChoose(spare, 0).target, -0.451f, 1e-6f);
    EXPECT_GT(fabsf(computerAimChoose(spare, 5).target + 0.451f), 0.01f);
    EXPECT_EQ(computerErrorSteps(0.1f), 200);
    EXPECT_EQ(computerErrorSteps(0.0f), 0);
}

TEST_F(ComputerBowlerTest, EveryLeaveGetsABallAndATargetOnTheLane) {
    // Masks run from 1 to 1023; mask 0, with no pin standing, has its own test below.
    for (int32_t level : {0, 5, 11})
        for (int mask = 1; mask < 1024; mask++) {
            int32_t down[10];
            for (int pin = 0; pin < 10; pin++)
                down[pin] = (mask >> pin & 1) ? 0 : 1; // mask: the standing pins
            ComputerAim aim = computerAimChoose(down, level);
            float error = computerErrorDraw(aim.q);
            ComputerLaunch launch = computerLaunchOf(&aim, error, level);
            SCOPED_TRACE(testing::Message() << "level " << level << " mask " << mask);
            ASSERT_TRUE(launch.ball == 0 || launch.ball == 1);
            ASSERT_TRUE(std::isfinite(aim.target));
            ASSERT_LT(fabsf(aim.target), 0.6f);
            // The error bound grows with q: 11.1 allows 0.222 either way. The small extra term
            // leaves room for float rounding, also when q is 0.
            ASSERT_LE(fabsf(error), aim.q * 0.02f + 1e-6f);
            ASSERT_TRUE(std::isfinite(launch.lateralSpeed));
            float target = launch.guided ? launch.guidedTarget : launch.aim;
            ASSERT_LT(fabsf(target), 0.6f);
        }
}

TEST_F(ComputerBowlerTest, NoPinsStandingStillGivesADefinedChoice) {
    int32_t down[10];
    pinsOfLeave("", down);
    ComputerAim aim = computerAimChoose(down, 3);
    EXPECT_TRUE(aim.ball == 0 || aim.ball == 1);
    EXPECT_TRUE(std::isfinite(aim.target));
    // Out-of-range levels count as the nearest end.
    int32_t full[10] = {};
    // Level 40 must give the q of level 11, and -3 that of level 0.
    EXPECT_FLOAT_EQ(computerAimChoose(full, 40).q, 11.1f);
    EXPECT_FLOAT_EQ(computerAimChoose(full, -3).q, 0.1f);
}

} // namespace
