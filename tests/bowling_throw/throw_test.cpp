// The throw on the real physics and the generated bodies, seeded and deterministic: gutter and
// pocket balls, the pins left standing, the sweep, the 30-second rule and the pin model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bowling/data_files.h"
#include "tests/bowling_throw/game_throw_fixture.h"

namespace {

// Reads the strike direction table under RUN_ROOT's tenvale folder when that variable is set,
// otherwise under the built-in run folder. A missing file and a table the parser turns down both
// give false, and SetUp then skips the test.
bool strikeDirectionLoad() {
    const char* root = getenv("RUN_ROOT");
    std::string path = (root ? std::string(root) + "/tenvale/" : std::string(TENVALE_RUN_DIR) + "/") +
                       "Tenvale_res/GameSaves/StrikeDirection.txt";
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // The buffer has one byte more than the capacity, so a file that is too long reaches the
    // parser with a size above DATA_FILE_CAPACITY instead of being cut to a size that looks valid.
    uint8_t bytes[DATA_FILE_CAPACITY + 1];
    size_t size = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    return strikeDirectionParse(bytes, size, strikeDirection);
}

// What runThrow observed. Times count from its start, and -1 in a time or in nextState means the
// event did not come before the limit. The pin count is taken at the settle decision, before the
// sweep is done.
struct ThrowOutcome {
    int32_t down;
    int32_t nextState;
    float settleAt; // seconds after the launch
    float endAt;
    float deckAt; // when the deck phase began (-1: never)
    int32_t checksAtSettle;
    int32_t strike;
    int32_t strikeCount; // settle decisions that reported a strike
};

class ThrowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene comes first because it resets the world and seeds both generators; the
        // direction table is read only once that has worked.
        if (!gameThrowSceneBuild() || !strikeDirectionLoad())
            GTEST_SKIP() << "the generated run tree is missing (build the media first)";
    }
    void TearDown() override { worldFree(); }

    // Places and launches ball 0 as an aim screen does, then runs the throw to its end.
    ThrowOutcome bowlBall(float x, Vector3 velocity, Vector3 spin, float limit = 45.0f) {
        gameThrowLaunch(x, velocity, spin);
        return runThrow(limit);
    }

    // Each pass steps the physics, advances the game clock and then lets the throw logic look at
    // the result. The loop ends when the sweep is done or when the limit runs out, and in the
    // second case endAt and nextState stay -1.
    ThrowOutcome runThrow(float limit) {
        ThrowOutcome outcome = {0, -1, -1.0f, -1.0f, -1.0f, 0, 0, 0};
        float start = gameTime;
        bool setUp = false;
        while (gameTime - start < limit) {
            physicsStep();
            gameTime += engineClock.frameStep;
            // The setup runs once, after the first physics step, and that pass makes no throw
            // update, so the update first runs one step later.
            if (!setUp) {
                throwPhysicsSetup();
                setUp = true;
                continue;
            }
            ThrowStepResult step = throwPhysicsUpdate();
            // Only the first crossing is kept. A recorded time is positive, so the -1 start value
            // cannot be mistaken for one.
            if (step.ballZ > DECK_Z && outcome.deckAt < 0.0f)
                outcome.deckAt = gameTime - start;
            if (step.settledNow) {
                outcome.settleAt = gameTime - start;
                outcome.checksAtSettle = game.fallenChecks;
                outcome.strike = step.strike;
                outcome.strikeCount += step.strike;
                for (int32_t down : pinsDown)
                    outcome.down += down;
            }
            // The next state is asked for once, after the sweep, and leaving the loop here keeps
            // the throw logic from running again on a finished throw.
            if (step.sweepDone) {
                outcome.endAt = gameTime - start;
                outcome.nextState = endOfThrowState();
                break;
            }
        }
        return outcome;
    }
};

// Launched at x = 0.62 the ball runs in the gutter. The settle is pinned down twice: by the
// counter, which must show one check, and by the clock, which must show about one second between
// deck phase and settle.
TEST_F(ThrowTest, GutterBallCountsNoPinAndSettlesAtTheFirstCheck) {
    ThrowOutcome o = bowlBall(0.62f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(o.down, 0);
    EXPECT_EQ(o.checksAtSettle, 1);
    EXPECT_NEAR(o.settleAt - o.deckAt, 1.0f, 0.05f);
    EXPECT_EQ(o.strike, 0);
    EXPECT_EQ(o.nextState, STATE_AFTER_BALL);
    EXPECT_GT(o.endAt, o.settleAt);
    // Every pin stands on its spot, lifted by the deck, when the sweep has passed.
    for (int i = 0; i < PIN_COUNT; i++) {
        SCOPED_TRACE(i);
        Vector3 at;
        iBodyGetPosition(pinBodies[i], &at);
        EXPECT_NEAR(at.x, pinSpotX[i], 1e-4f);
        EXPECT_NEAR(at.z, HEAD_PIN_Z + pinSpotDepth[i], 1e-4f);
        EXPECT_TRUE(pinBodies[i]->frozen) << "hidden and frozen at the end";
    }
}

// The count has a lower bound and no exact value, so small changes in the physics do not break the
// test. Each pin is then judged by its own pinsDown entry: a down pin must be gone or lying low, a
// standing one must be back on its spot.
TEST_F(ThrowTest, PocketBallKnocksMostPinsDownAndTheSweepClearsThem) {
    ThrowOutcome o = bowlBall(0.06f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_GE(o.down, 6);
    EXPECT_EQ(o.nextState, STATE_AFTER_BALL);
    for (int i = 0; i < PIN_COUNT; i++) {
        SCOPED_TRACE(i);
        const Vector3 c = pinBodies[i]->position;
        if (pinsDown[i]) {
            // Down pins were pushed off the deck by the bar, or lie low.
            bool offDeck = c.z > 18.85f || c.y < -0.05f || fabsf(c.x) > 0.55f;
            EXPECT_TRUE(offDeck || c.y < 0.1f) << c.x << " " << c.y << " " << c.z;
        } else {
            Vector3 at;
            iBodyGetPosition(pinBodies[i], &at);
            EXPECT_NEAR(at.x, pinSpotX[i], 1e-4f);
            EXPECT_NEAR(at.z, HEAD_PIN_Z + pinSpotDepth[i], 1e-4f);
        }
    }
    // The after-ball bookkeeping takes the count; the next rack respots only the standing ones.
    int32_t counted = o.down;
    // The scene build sets game.currentBowler to 1, the index read here. With 7 pins down, for
    // instance, the respot must place 3; after a strike there is no standing pin to check.
    screenAfterBall();
    EXPECT_EQ(firstBallPins[1], counted);
    if (counted < 10) {
        int32_t placed = respotPinBodies();
        EXPECT_EQ(placed, 10 - counted);
    }
}

// The ball is placed by hand and not launched, so it rests at z = 6, well short of the pins. The
// 45 second limit leaves room for the time rule, the settle and the sweep.
TEST_F(ThrowTest, StoppedBallEndsTheThrowByTheThirtySecondRule) {
    Body* ball = ballBodies[0];
    iBodyUnfreeze(ball);
    Vector3 at = {0.0f, 0.108f, 6.0f};
    iBodySetPosition(ball, &at);
    Vector3 still = {0.0f, 0.0f, 0.0f};
    iBodySetVelocity(ball, &still);
    ThrowOutcome o = runThrow(45.0f);
    // deckAt is taken from step.ballZ passing DECK_Z. The ball itself never gets there, so this
    // holds only if the update reports a z beyond that line once the time is up.
    EXPECT_NEAR(o.deckAt, THROW_TIME_LIMIT, 0.05f);
    EXPECT_GE(o.settleAt, THROW_TIME_LIMIT + 1.0f);
    EXPECT_LE(o.settleAt, THROW_TIME_LIMIT + 5.1f);
    EXPECT_EQ(o.down, 0);
    EXPECT_GT(o.endAt, o.settleAt);
    EXPECT_EQ(o.nextState, STATE_AFTER_BALL);
}

TEST_F(ThrowTest, SameSeedsGiveTheSameThrow) {
    ThrowOutcome first = bowlBall(0.1f, {-0.05f, 0.0f, 7.5f}, {0.0f, 200.0f, -300.0f});
    int32_t firstPins[PIN_COUNT];
    // The pins must be copied before the rebuild, because the scene build clears pinsDown.
    memcpy(firstPins, pinsDown, sizeof firstPins);
    TearDown();
    SetUp();
    ThrowOutcome second = bowlBall(0.1f, {-0.05f, 0.0f, 7.5f}, {0.0f, 200.0f, -300.0f});
    // Floats are compared exactly on purpose: a single step of difference between the two runs has
    // to fail.
    EXPECT_EQ(first.down, second.down);
    EXPECT_EQ(first.settleAt, second.settleAt);
    EXPECT_EQ(first.endAt, second.endAt);
    EXPECT_EQ(memcmp(firstPins, pinsDown, sizeof firstPins), 0);
}

TEST_F(ThrowTest, ComputerHookStrikesOftenAndTheJingleComesOncePerStrike) {
    int strikes = 0;
    const int throws = 10;
    for (int k = 0; k < throws; k++) {
        SCOPED_TRACE(k);
        TearDown();
        SetUp();
        // Seeding must follow SetUp, which seeds with 1000 and 77 each time; done earlier, it
        // would be overwritten and lose the variation between throws.
        randomSeedWith(2000 + k);
        gameRandomSeedWith(300 + k);
        respotPinBodies();
        // The aim error of the strongest computer bowler at a full rack: at most 0.1 x 0.02 m.
        float error = ((float)k - 4.5f) / 4.5f * 0.002f;
        guidedBall = 1;
        guidedStart = 0.0f;
        // The error runs evenly from -0.002 at k = 0 to +0.002 at k = 9, so the target lies
        // between 0.006 and 0.010.
        guidedTarget = error + 0.008f;
        guidedScale = 1.0f;
        // The sideways speed covers target + 1.155 m in the time the ball needs for 18 m at 8 m/s.
        // For a target of 0.008 that is about 0.517 m/s, or 1.163 m in 2.25 s on a straight line;
        // the hook has to bring the ball back.
        ThrowOutcome o =
            bowlBall(0.0f, {(guidedTarget + 1.155f) * 8.0f / 18.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 3000.0f});
        EXPECT_EQ(guidedBall, 0) << "the end of the throw clears the guided ball";
        // strikeCount adds up over the settle decisions, so a strike reported twice in one throw
        // shows here as 2.
        EXPECT_LE(o.strikeCount, 1);
        EXPECT_EQ(o.strike, o.down == 10 ? 1 : 0);
        strikes += o.strike;
        EXPECT_GE(o.down, 5);
    }
    RecordProperty("strikes", strikes);
    EXPECT_GE(strikes, throws * 6 / 10);
}

// The pin model with strengths handed to it, one update of impact and then quiet.
class PinModelTest : public ThrowTest {
  protected:
    // 1 fell, 0 stood again, -1 still rocking after the time given.
    float largestTilt = 0.0f;
    // Drives the pin model alone, without a physics step, so the pin's motion comes from the
    // strengths set here and the clock is advanced by hand.
    int32_t hitAndWatch(float strength, float seconds) {
        largestTilt = 0.0f;
        const int pin = 4;
        Body* body = pinBodies[pin];
        PinWobble& w = pinWobbles[pin];
        // Clears what an earlier call left behind. Zero is not the rest value of the next three
        // fields, so they are set after the memset.
        memset(&w, 0, sizeof w);
        w.amplitude = -1.0f;
        w.largestImpact = -0.00009f;
        w.rockSign = 1;
        for (float t = 0.0f; t < seconds; t += engineClock.frameStep) {
            gameTime += engineClock.frameStep;
            // No physics step refreshes the strengths here, so they are cleared before each
            // update; otherwise the first hit would repeat.
            for (int k = 0; k < 5; k++)
                body->spheres[k].impactStrength = 0.0f;
            if (t == 0.0f) {
                body->spheres[0].impactStrength = strength;
                body->spheres[0].impactPoint = {0.0f, 0.05f, 18.5f};
            }
            pinModelUpdate(pin);
            // _22 is the cosine of the pin's lean from upright: 0.9998 gives about 1.15 degrees.
            // Rounding can push it just above 1, where acosf gives NaN, hence the fminf.
            largestTilt = fmaxf(largestTilt, acosf(fminf(body->rotation._22, 1.0f)) * 57.29578f);
            if (w.falling)
                return 1;
        }
        return w.wobbling ? -1 : 0;
    }
};

TEST_F(PinModelTest, LightHitsRockAndStandWeakOnesToppleStrongOnesFall) {
    EXPECT_EQ(hitAndWatch(0.0002f, 4.0f), 0);
    EXPECT_GT(largestTilt, 1.0f) << "the pin rocked on its base";
    EXPECT_NEAR(pinBodies[4]->position.y, 0.146057f, 0.002f) << "and stands again";
    EXPECT_EQ(hitAndWatch(0.0003f, 4.0f), 1);
    EXPECT_EQ(pinWobbles[4].wobbling, 0);
    EXPECT_EQ(hitAndWatch(0.0004f, 0.02f), 1);
    EXPECT_EQ(hitAndWatch(0.0001f, 0.5f), -1) << "a light hit is still rocking half a second on";
}

} // namespace
